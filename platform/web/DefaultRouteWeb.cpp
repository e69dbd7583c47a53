// The browser knows whether it is online; the page's routes are its own. Without a navigator (the
// corpus replayers under node) the way out is trusted, as the desktop does without sysfs.
#include <emscripten.h>

#include "platform/engine/DefaultRoute.h"

namespace {
EM_JS(int, cs_navigator_online, (), { return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0; });
}  // namespace

bool SystemHasDefaultRoute() { return cs_navigator_online() != 0; }
