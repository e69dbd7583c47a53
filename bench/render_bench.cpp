// Off-screen software rendering at 540x960 (the --render surface).
//
// BM_Frame: one whole frame through the render pipeline: clear, 200 sprites through the camera
// (the court, two cats, two turned rackets, 110 balls at their raster size and 85 scaled ones),
// 60 text labels (cached after the first frame), then the flush that runs every blit.
// Target: median at most 4 ms.
// BM_FrameUiLabels: the same frame with the 60 labels as UI Text objects on a canvas.
// BM_FrameTurned: the same frame with every sprite turned (the court by a few degrees, the rest
// anywhere): the turned blitter's cost. Target: median at most 2 ms.
// BM_CachedTextDraw: one draw of an already rendered label, blit included. Target: at most 5 us.
//
// Sprites are generated PNGs of the game's raster sizes, so the figures do not depend on the art.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Writes a colour gradient as a PNG: red grows to the right, green grows downwards and blue stays
// constant. With round set, pixels outside the inscribed ellipse are fully transparent, which
// gives the blits real alpha to blend.
void WritePng(const std::filesystem::path& dir, const char* name, int w, int h, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Takes the pixel's centre and maps it to -0.5..0.5 on both axes, so an image that is
            // not square gets an ellipse.
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            // 0.25 is the radius 0.5 squared. In the 128x128 ball, the corner pixel has dx = dy =
            // -0.496, the sum is 0.492, and it stays transparent.
            const bool inside = !round || dx * dx + dy * dy < 0.25f;
            const uint32_t rgb = ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x80;
            // Rows are stepped in bytes because the pitch may exceed four bytes per pixel. The
            // format keeps red in the top byte and alpha in the lowest, hence the shift by 8 and
            // the 0xff for opaque.
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                inside ? (rgb << 8 | 0xff) : 0;
        }
    IMG_SavePNG(s, (dir / (std::string(name) + ".png")).string().c_str());
    SDL_FreeSurface(s);
}

struct Scene {
    std::filesystem::path dir;
    std::unique_ptr<RenderPipeline> pipeline;
    // Assigned only when the labels are drawn as an overlay; with UI labels it keeps its default
    // state.
    OverlayPass labels;
    std::vector<std::string> texts;

    explicit Scene(bool uiLabels, bool turned = false) {
        Engine::Reset();
        Time::UseClock(std::make_shared<VirtualClock>());
        dir = std::filesystem::temp_directory_path() / ("courtside-render-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        WritePng(dir, "court", 1080, 1920, false);
        WritePng(dir, "cat", 400, 440, true);
        WritePng(dir, "racket", 150, 260, true);
        WritePng(dir, "ball", 128, 128, true);
        SpriteLibrary::SetDirectory(dir.string());

        pipeline = std::make_unique<RenderPipeline>(OffscreenRenderer::Create(540, 960));
        auto* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->localPosition = {0, 0, -10};
        camGo->AddComponent<Camera>()->orthographicSize = 9.6f;

        std::mt19937 rng(7);
        std::uniform_real_distribution<float> px(-5, 5), py(-9, 9), scale(0.4f, 0.95f), angle(-180, 180);
        auto add = [&](const char* sprite, Vec2 pos, float s, float rot, int order) {
            if (turned) rot = order < 0 ? 3 : angle(rng);
            auto* go = GameObject::Create(sprite);
            go->transform()->localPosition = {pos.x, pos.y, 0};
            go->transform()->localScale = {s, s, 1};
            go->transform()->localEulerAngles = {0, 0, rot};
            go->AddComponent<SpriteRenderer>()->SetSprite(sprite).SetSortingOrder(order);
        };
        add("court", {0, 0}, 1, 0, -10);
        add("cat", {0, 5}, 1, 0, 0);
        add("cat", {-2, -6}, 1, 0, 0);
        add("racket", {2, -5}, 1, 30, 1);
        add("racket", {-1, 5}, 1, -20, 1);
        for (int i = 0; i < 110; ++i) add("ball", {px(rng), py(rng)}, 1, 0, 2);
        for (int i = 0; i < 85; ++i) add("ball", {px(rng), py(rng)}, scale(rng), 0, 2);

        for (int i = 0; i < 60; ++i) texts.push_back(i % 3 == 0 ? "Score " + std::to_string(i * 7)
                                                     : i % 3 == 1 ? "Round " + std::to_string(i)
                                                                  : "<color=green>+" + std::to_string(i) + "</color> coins");
        if (uiLabels) {
            auto* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            for (int i = 0; i < 60; ++i) {
                auto* go = GameObject::Create("Label" + std::to_string(i), canvas->transform());
                RectTransform::Ensure(go)->SetSize({300, 70}).SetPosition({(i % 3 - 1) * 340.f, (i / 3 - 10) * 90.f});
                go->AddComponent<Text>()->SetText(texts[i]).SetFont(i % 2 ? FontStyle::Bold : FontStyle::Regular, 40 + i % 4 * 8);
            }
        } else {
            labels = pipeline->AddOverlayPass([this](Renderer& r) {
                for (int i = 0; i < 60; ++i) {
                    TextDraw d;
                    d.text = texts[i];
                    d.fontSize = 40 + i % 4 * 8;
                    d.style = i % 2 ? FontStyle::Bold : FontStyle::Regular;
                    d.box = {40 + (i % 3) * 340.f, 60 + (i / 3) * 90.f, 300, 70};
                    r.DrawText(d);
                }
            });
        }
    }
    ~Scene() {
        labels.Remove();
        pipeline.reset();
        Engine::Reset();
        SpriteLibrary::SetDirectory(COURTSIDE_ASSET_DIR "/sprites");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void RunFrames(benchmark::State& state, bool uiLabels, bool turned = false) {
    Scene scene(uiLabels, turned);
    scene.pipeline->RenderFrame();  // loads textures, renders the labels once
    for (auto _ : state) scene.pipeline->RenderFrame();
    state.counters["sprites/frame"] =
        static_cast<double>(scene.pipeline->renderer().stats().sprites) / scene.pipeline->renderer().stats().frames;
}

void BM_Frame(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameUiLabels(benchmark::State& state) { RunFrames(state, true); }
void BM_FrameTurned(benchmark::State& state) { RunFrames(state, false, true); }

void BM_CachedTextDraw(benchmark::State& state) {
    auto r = OffscreenRenderer::Create(540, 960);
    r->BeginFrame(Color::black());
    TextDraw d;
    d.text = "Score 1234";
    d.fontSize = 48;
    d.box = {100, 900, 880, 100};
    // This first draw renders the label outside the timed loop, so the loop meets only the cached
    // one.
    r->DrawText(d);
    r->Present();
    for (auto _ : state) {
        r->DrawText(d);
        SDL_RenderFlush(r->sdlRenderer());  // the blit itself, not just its queueing
    }
}

// Min and max of the repetitions besides the median: the machine is often shared.
benchmark::internal::Benchmark* Spread(benchmark::internal::Benchmark* b) {
    return b->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) { Spread(b); });
BENCHMARK(BM_FrameUiLabels)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) { Spread(b); });
BENCHMARK(BM_FrameTurned)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) { Spread(b); });
BENCHMARK(BM_CachedTextDraw)->Unit(benchmark::kMicrosecond)->Apply([](benchmark::internal::Benchmark* b) { Spread(b); });
BENCHMARK_MAIN();
