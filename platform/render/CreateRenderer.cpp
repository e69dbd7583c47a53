/*
 * Turns the backend chosen in the options into a concrete renderer; an off-screen size that is
 * refused comes back as nullptr, so check the result before using it.
 */
#include "platform/engine/Debug.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/WindowRenderer.h"

std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options) {
    switch (options.backend) {
    case RenderBackend::Window: return WindowRenderer::Create(options);
    case RenderBackend::Offscreen: return OffscreenRenderer::Create(options.width, options.height);
    case RenderBackend::Null:
        return std::make_unique<NullRenderer>(Vec2{static_cast<float>(options.width), static_cast<float>(options.height)});
    }
    return nullptr;
}
