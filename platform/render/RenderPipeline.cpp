/*
 * Connects the engine's render hook to one renderer and owns the list of overlay passes. A
 * file-wide pointer records which pipeline holds the hook, so a replaced pipeline can go away
 * without disturbing its successor. Each hook call first gives the output's shape to Screen,
 * because the culling and drawing that follow depend on it. World sprites are projected to canvas
 * quads by a static function that also rejects those off the screen. Overlay handles refer to the
 * shared pass list weakly, so a handle may outlive its pipeline.
 */
#include "platform/render/RenderPipeline.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderCounters.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiRenderPainter.h"
#include "platform/ui/UiDrawPass.h"

// Owned by the pipeline through a shared pointer and watched by the handles, which find their
// entry by id because positions shift as passes come and go.
struct OverlayPassList {
    struct Entry {
        int id;
        int order;
        std::function<void(Renderer&)> draw;
    };
    std::vector<Entry> entries;  // by order, then as added
    std::vector<int> running;
    // Starts at 1 because id 0 marks a handle that holds no pass.
    int nextId = 1;
};

namespace {
RenderPipeline* gInstalled = nullptr;
}

OverlayPass& OverlayPass::operator=(OverlayPass&& o) noexcept {
    if (this != &o) {
        // The pass already held must leave the list first, or it would go on being drawn with no
        // handle to end it. The self-assignment check keeps this from removing the very pass being
        // kept.
        Remove();
        list_ = std::move(o.list_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

// Can be called repeatedly: the first call drops the list reference, so later ones find nothing to
// lock. The same happens when the pipeline has already been destroyed.
void OverlayPass::Remove() {
    if (auto list = list_.lock())
        std::erase_if(list->entries, [this](const OverlayPassList::Entry& e) { return e.id == id_; });
    list_.reset();
    id_ = 0;
}

RenderPipeline::RenderPipeline(std::unique_ptr<Renderer> renderer) : RenderPipeline(std::move(renderer), Options{}) {}

// The renderer must not be null, since installing and drawing use it without a check.
RenderPipeline::RenderPipeline(std::unique_ptr<Renderer> renderer, Options options)
    : renderer_(std::move(renderer)), options_(options), passes_(std::make_shared<OverlayPassList>()) {}

RenderPipeline::~RenderPipeline() { Uninstall(); }

void RenderPipeline::Install() {
    gInstalled = this;
    Screen::SetShape(renderer_->outputSize());
    // The hook captures this object's address, so it has to be cleared before the pipeline is
    // destroyed; the destructor sees to that.
    Engine::SetRenderHook([this] { RenderFrame(); });
}

void RenderPipeline::Uninstall() {
    // A pipeline replaced by a later Install must leave the newer one's hook alone.
    if (gInstalled != this) return;
    gInstalled = nullptr;
    Engine::SetRenderHook(nullptr);
}

RenderPipeline* RenderPipeline::installed() { return gInstalled; }

bool RenderPipeline::WorldQuad(const Camera& camera, const SpriteRenderer& sr, SpriteDraw& out) {
    const Transform* t = sr.transform();
    const Vec2 canvas = Renderer::kCanvasSize;
    const float halfH = camera.orthographicSize;
    const float aspect = camera.aspect() > 0 ? camera.aspect() : canvas.x / canvas.y;
    // Written as a negation so that NaN is rejected along with zero and negative sizes.
    if (!(halfH > 0)) return false;
    // Canvas units per world unit; the camera's aspect may differ from the canvas' own.
    const float kx = canvas.x / (2 * halfH * aspect), ky = canvas.y / (2 * halfH);

    const Vec3 scale = t->lossyScale();
    const Vec2 size = sr.worldSize();
    // Signed sizes: a flip mirrors about the pivot, the same as a negative scale.
    const float sx = size.x * scale.x * (sr.flipX ? -1.f : 1.f);
    const float sy = size.y * scale.y * (sr.flipY ? -1.f : 1.f);
    const Vec2 pivot = sr.pivotInUse();
    const float rot = t->worldRotationZ();
    const float rad = rot * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Offset from the pivot to the quad's centre, rotated below so the sprite turns about its
    // pivot. A sprite 2 units high with pivot y 0 has its centre 1 unit above its position;
    // flipped, sy is -2 and the centre falls 1 unit below.
    const float ox = (0.5f - pivot.x) * sx, oy = (0.5f - pivot.y) * sy;
    const Vec3 pos = t->position();
    const Vec3 cam = camera.transform()->position();
    const float wx = pos.x + ox * cs - oy * sn, wy = pos.y + ox * sn + oy * cs;

    out = SpriteDraw{};
    out.sprite = sr.sprite;
    out.center = {canvas.x * 0.5f + (wx - cam.x) * kx, canvas.y * 0.5f + (wy - cam.y) * ky};
    out.size = {sx * kx, sy * ky};
    out.rotation = rot;
    out.color = sr.color;
    out.sliced = sr.sliced;
    out.borderScale = sr.pixelsPerUnit > 0 ? kx / sr.pixelsPerUnit : 1;
    // Off the screen altogether: nothing to draw.
    const float reach = 0.5f * std::hypot(out.size.x, out.size.y);
    // Half the diagonal bounds the quad at any rotation, so a quad just outside may be kept but a
    // visible one is not dropped.
    const Vec2 margin = Screen::designOrigin();
    return out.center.x + reach >= -margin.x && out.center.x - reach <= canvas.x + margin.x &&
           out.center.y + reach >= -margin.y && out.center.y - reach <= canvas.y + margin.y;
}

void RenderPipeline::DrawWorld() {
    Camera* camera = Camera::main();
    if (!camera) return;
    SpriteDraw d;
    const Rect screen = renderer_->screenRect();
    for (SpriteRenderer* sr : SpriteRenderer::InDrawOrder()) {
        if (!WorldQuad(*camera, *sr, d)) continue;
        if (sr->backdrop) renderer_->DrawBackdrop(d, screen);
        else renderer_->DrawSprite(d);
    }
}

void RenderPipeline::DrawUi() {
    UiRenderPainter painter(*renderer_);
    UiDrawPass::Draw(painter);
}

void RenderPipeline::RenderFrame() {
    const auto start = std::chrono::steady_clock::now();
    // The screen takes the output's shape (a window may have been resized): the UI lays out
    // and the camera frames on it from this frame on.
    Screen::SetShape(renderer_->outputSize());
    // Without world drawing or a main camera the frame is cleared to black.
    Camera* camera = options_.drawWorld ? Camera::main() : nullptr;
    renderer_->BeginFrame(camera ? camera->backgroundColor : Color::black());
    if (options_.drawWorld) DrawWorld();
    if (options_.drawUi) DrawUi();
    // A pass may add or remove passes: walk the ids as they were when the frame began.
    auto& ids = passes_->running;
    ids.clear();
    for (auto& e : passes_->entries) ids.push_back(e.id);
    for (int id : ids) {
        // Looked up afresh by id, since an earlier pass may have changed the vector. A pass
        // removed meanwhile is skipped, and one just added waits for the next frame.
        auto it = std::find_if(passes_->entries.begin(), passes_->entries.end(), [id](auto& e) { return e.id == id; });
        if (it == passes_->entries.end()) continue;
        auto draw = it->draw;  // the pass may remove itself while it runs
        // Each pass starts unclipped, whatever the UI or the previous pass left set.
        renderer_->ResetClipRect();
        ExceptionBoundary::Run(nullptr, "overlay pass", [&] { draw(*renderer_); });
    }
    renderer_->ResetClipRect();
    renderer_->Present();
    // Added rather than assigned, so the time builds up until the counters are taken.
    RenderCounters::Frame().drawSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

OverlayPass RenderPipeline::AddOverlayPass(std::function<void(Renderer&)> pass, int order) {
    const int id = passes_->nextId++;
    auto& entries = passes_->entries;
    // Finds the place after all entries of equal order: adding order 0 to 0, 0, 5 inserts at index
    // 2. The search relies on the entries staying sorted.
    auto at = std::upper_bound(entries.begin(), entries.end(), order,
                               [](int o, const OverlayPassList::Entry& e) { return o < e.order; });
    entries.insert(at, {id, order, std::move(pass)});
    return OverlayPass(passes_, id);
}
