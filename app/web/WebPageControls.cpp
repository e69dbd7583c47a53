// The page's full-screen control for the settings drop-down: offered where the browser allows
// full screen (document.fullscreenEnabled is false without the API and inside a frame that was
// not given allowfullscreen); the button's press toggles the page's stage in and out of it.
#include <emscripten.h>

#include "ui/mainmenu/PageControls.h"

namespace {
EM_JS(int, cs_fullscreen_allowed, (), { return Module.courtsideFullscreen && Module.courtsideFullscreen.allowed() ? 1 : 0; });
EM_JS(void, cs_fullscreen_toggle, (), { if (Module.courtsideFullscreen) Module.courtsideFullscreen.toggle(); });

// Set before main, so the menu finds it whenever it is built.
const bool installed = [] {
    PageControls::Get() = {[] { return cs_fullscreen_allowed() != 0; }, [] { cs_fullscreen_toggle(); }};
    return true;
}();
}  // namespace
