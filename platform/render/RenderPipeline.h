#pragma once
// One frame's drawing, called by the engine's render hook: clear to the main camera's background,
// the world (SpriteRenderers through the main camera, in sorting order), the UI canvases on top,
// then overlay passes, then present.
//
//   auto pipeline = std::make_unique<RenderPipeline>(CreateRenderer(options));
//   pipeline->Install();                                   // Engine::Step now draws
//   OverlayPass fps = pipeline->AddOverlayPass([](Renderer& r) { ... });  // ends with `fps`
//   pipeline->renderer().SaveScreenshot("out.png");
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

class Camera;
struct OverlayPassList;

// Keeps an overlay pass drawn for as long as it lives.
class OverlayPass {
public:
    OverlayPass() = default;
    OverlayPass(OverlayPass&& o) noexcept : list_(std::move(o.list_)), id_(o.id_) { o.id_ = 0; }
    OverlayPass& operator=(OverlayPass&& o) noexcept;
    ~OverlayPass() { Remove(); }
    void Remove();
    bool active() const { return id_ != 0 && !list_.expired(); }

private:
    friend class RenderPipeline;
    OverlayPass(std::weak_ptr<OverlayPassList> list, int id) : list_(std::move(list)), id_(id) {}
    std::weak_ptr<OverlayPassList> list_;
    int id_ = 0;
};

class RenderPipeline {
public:
    struct Options {
        bool drawWorld = true;
        bool drawUi = true;
    };

    explicit RenderPipeline(std::unique_ptr<Renderer> renderer);
    RenderPipeline(std::unique_ptr<Renderer> renderer, Options options);
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    Renderer& renderer() { return *renderer_; }

    // Makes Engine::Step draw through this pipeline (replacing any other); the destructor
    // uninstalls it.
    void Install();
    void Uninstall();
    static RenderPipeline* installed();

    void RenderFrame();
    void DrawWorld();
    void DrawUi();

    // Drawn after the UI in ascending `order` (then in the order added), in canvas units.
    [[nodiscard]] OverlayPass AddOverlayPass(std::function<void(Renderer&)> pass, int order = 0);

    // Canvas quad of a world-space sprite through `camera` (tests and tools).
    static bool WorldQuad(const Camera& camera, const class SpriteRenderer& sprite, SpriteDraw& out);

private:
    std::unique_ptr<Renderer> renderer_;
    Options options_;
    std::shared_ptr<OverlayPassList> passes_;
};
