// Sprite decoding off the main thread, as the window's first picture waits for it.
//
// BM_DecodeOpaque: a full-screen opaque picture (1080x1920 RGB PNG, the loading screen's
// background) decoded with every level below it.
// BM_DecodeTranslucent: a 540x540 picture with transparent edges (a logo), the same way.
// BM_HalfSize/opaque, /translucent: one level halved from a 1080x1920 surface.
//
// The pictures are generated gradients with noise, so the figures do not depend on the art.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteDecoder.h"

namespace {

SDL_Surface* Picture(int w, int h, bool translucent) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t noise = rng() & 7;
            const bool inside = !translucent || (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * w / 5;
            const uint32_t a = inside ? 255 : (rng() & 1 ? 0 : 128);
            row[x] = (a << 24) | (((x * 255 / w) ^ noise) << 16) | (((y * 255 / h) ^ noise) << 8) | (90 + noise);
        }
    }
    return s;
}

std::string WritePng(const char* name, int w, int h, bool translucent) {
    const auto dir = std::filesystem::temp_directory_path() / "courtside_decode_bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    SDL_Surface* s = Picture(w, h, translucent);
    SDL_Surface* saved = translucent ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    IMG_SavePNG(saved, path.c_str());
    if (saved != s) SDL_FreeSurface(saved);
    SDL_FreeSurface(s);
    return path;
}

void Decode(benchmark::State& state, const char* name, int w, int h, bool translucent) {
    const std::string path = WritePng(name, w, h, translucent);
    for (auto _ : state) {
        DecodedSprite d = SpriteDecoder::Decode(name, path, 0, false);
        if (!d.ok) state.SkipWithError("cannot decode");
        d.Free();
    }
}

void BM_DecodeOpaque(benchmark::State& state) { Decode(state, "opaque.png", 1080, 1920, false); }
void BM_DecodeTranslucent(benchmark::State& state) { Decode(state, "translucent.png", 540, 540, true); }

void BM_HalfSize(benchmark::State& state) {
    SDL_Surface* s = Picture(1080, 1920, state.range(0) != 0);
    for (auto _ : state) SDL_FreeSurface(SpriteAtlas::HalfSize(s));
    SDL_FreeSurface(s);
}

}  // namespace

BENCHMARK(BM_DecodeOpaque)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTranslucent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfSize)->ArgName("translucent")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
