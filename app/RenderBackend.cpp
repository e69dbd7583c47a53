// The renderer's part of start-up: the desktop window, or with --headless --render the off-screen
// surface, drawn by the render pipeline from the engine's render hook; and the driver's
// `screenshot FILE` command.
#include <malloc.h>

#include "app/AppHooks.h"
#include "app/Driver.h"
#include "ui/UILoadingBuilder.h"
#include "platform/engine/NoDestroy.h"
#include "platform/render/RenderPipeline.h"

namespace {
// Closed by Stop() on every orderly way out. Never at exit(): Xlib exits that way when the display
// goes away, and closing a window on a dead display spins forever.
std::unique_ptr<RenderPipeline>& Pipeline() {
    static NoDestroy<std::unique_ptr<RenderPipeline>> pipeline;
    return *pipeline;
}

std::string Start(const AppOptions& opt) {
    // Sprite pixels come and go in blocks of megabytes: always map them, so what is freed goes
    // back to the system instead of staying in a grown heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    RendererOptions o;
    o.backend = opt.headless ? RenderBackend::Offscreen : RenderBackend::Window;
    if (opt.headless && opt.screenWidth > 0) {
        o.width = opt.screenWidth;
        o.height = opt.screenHeight;
    }
    // The loading screen's art (the boot's first screen): the window opens on it whole.
    o.firstPictureArt.assign(loading_art::kAll.begin(), loading_art::kAll.end());
    auto renderer = CreateRenderer(o);
    if (!renderer)
        return opt.headless ? "the off-screen renderer cannot start (see the log)"
                            : "the window cannot open (no display?); run with --headless instead";
    Pipeline() = std::make_unique<RenderPipeline>(std::move(renderer));
    Pipeline()->Install();
    return {};
}

void Stop() { Pipeline().reset(); }

std::string Screenshot(DriverContext&, const DriverArgs& a) {
    RenderPipeline* p = Pipeline().get();
    if (!p) return "screenshot needs --render";
    // Before the first frame there is nothing on the surface yet.
    if (p->renderer().stats().frames == 0) p->RenderFrame();
    if (!p->renderer().SaveScreenshot(a.rest)) return "cannot write the screenshot " + a.rest;
    return {};
}

[[maybe_unused]] const bool kRegistered = [] {
    AppHooks::Get().startBackends.push_back(Start);
    AppHooks::Get().stopBackends.push_back(Stop);
    Driver::RegisterCommand("screenshot", {1, -1, Screenshot});
    return true;
}();
}  // namespace
