// The renderer's part of start-up, and the driver's `screenshot FILE` command.
#include "app/RenderBackend.h"

#include <malloc.h>

#include "app/Driver.h"
#include "ui/loading/UILoadingBuilder.h"
#include "platform/engine/NoDestroy.h"
#include "platform/render/RenderPipeline.h"

namespace {
// Closed by StopRenderer() on every orderly way out. Never at exit(): Xlib exits that way when the display
// goes away, and closing a window on a dead display spins forever.
std::unique_ptr<RenderPipeline>& Pipeline() {
    static NoDestroy<std::unique_ptr<RenderPipeline>> pipeline;
    return *pipeline;
}
}  // namespace

std::string StartRenderer(RenderBackend backend, int width, int height) {
    // Sprite pixels come and go in blocks of megabytes: always map them, so what is freed goes
    // back to the system instead of staying in a grown heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    RendererOptions o;
    o.backend = backend;
    if (backend == RenderBackend::Offscreen && width > 0) {
        o.width = width;
        o.height = height;
    }
    // The loading screen's art (the boot's first screen): the window opens on it whole.
    o.firstPictureArt.assign(loading_art::kAll.begin(), loading_art::kAll.end());
    auto renderer = CreateRenderer(o);
    if (!renderer)
        return backend == RenderBackend::Offscreen ? "the off-screen renderer cannot start (see the log)"
                                                   : "the window cannot open (no display?); run with --headless instead";
    Pipeline() = std::make_unique<RenderPipeline>(std::move(renderer));
    Pipeline()->Install();
    return {};
}

void StopRenderer() { Pipeline().reset(); }

namespace {
std::string Screenshot(DriverContext&, const DriverArgs& a) {
    RenderPipeline* p = Pipeline().get();
    if (!p) return "screenshot needs --render";
    // Before the first frame there is nothing on the surface yet.
    if (p->renderer().stats().frames == 0) p->RenderFrame();
    if (!p->renderer().SaveScreenshot(a.rest)) return "cannot write the screenshot " + a.rest;
    return {};
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("screenshot", {1, -1, Screenshot});
    return true;
}();
}  // namespace
