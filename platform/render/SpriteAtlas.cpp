#include "platform/render/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/engine/Debug.h"

namespace {
constexpr int kMinLevelSize = 16;
constexpr int kMaxLevels = 5;

bool FullyOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}
}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    white_ = Solid(0xffffffff);
    magenta_ = Solid(0xffff00ff);
}

SpriteAtlas::~SpriteAtlas() {
    for (auto& [name, e] : entries_)
        if (e) Release(*e);
    Release(*white_);
    Release(*magenta_);
}

void SpriteAtlas::Release(Entry& e) {
    for (auto& l : e.levels)
        if (l.texture) SDL_DestroyTexture(l.texture);
    e.levels.clear();
}

std::unique_ptr<SpriteAtlas::Entry> SpriteAtlas::Solid(uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    *static_cast<uint32_t*>(s->pixels) = argb;
    auto e = Build(s, nullptr);
    SDL_FreeSurface(s);
    return e;
}

SDL_Surface* SpriteAtlas::HalfSize(SDL_Surface* src) {
    const int w = std::max(1, (src->w + 1) / 2), h = std::max(1, (src->h + 1) / 2);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    auto px = [&](int x, int y) {
        x = std::min(x, src->w - 1);
        y = std::min(y, src->h - 1);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch)[x];
    };
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < w; ++x) {
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                uint32_t p = px(2 * x + (k & 1), 2 * y + (k >> 1));
                uint32_t pa = p >> 24;
                a += pa;
                r += ((p >> 16) & 0xff) * pa;
                g += ((p >> 8) & 0xff) * pa;
                b += (p & 0xff) * pa;
            }
            // Colour weighted by coverage, so transparent neighbours do not darken edges.
            out[x] = a == 0 ? 0 : ((a / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return dst;
}

std::unique_ptr<SpriteAtlas::Entry> SpriteAtlas::Build(SDL_Surface* argb, const SpriteInfo* info) {
    auto e = std::make_unique<Entry>();
    e->info = info;
    e->opaque = FullyOpaque(argb);
    const SDL_BlendMode blend = e->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_Surface* level = argb;
    for (int i = 0; i < kMaxLevels && level; ++i) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, level);
        if (!t) {
            Debug::LogWarning(fmt::format("sprite texture: {}", SDL_GetError()));
            break;
        }
        SDL_SetTextureBlendMode(t, blend);
        e->levels.push_back({t, level->w, level->h});
        if (std::max(level->w, level->h) <= kMinLevelSize) break;
        SDL_Surface* next = HalfSize(level);
        if (level != argb) SDL_FreeSurface(level);
        level = next;
        if (i + 1 == kMaxLevels && level) {
            SDL_FreeSurface(level);
            level = nullptr;
        }
    }
    if (level && level != argb) SDL_FreeSurface(level);
    if (e->levels.empty()) return nullptr;
    return e;
}

SpriteAtlas::Entry& SpriteAtlas::Get(std::string_view name) {
    if (generation_ != SpriteLibrary::generation()) {
        for (auto& [n, e] : entries_)
            if (e) Release(*e);
        entries_.clear();
        generation_ = SpriteLibrary::generation();
    }
    if (auto it = entries_.find(name); it != entries_.end()) return it->second ? *it->second : *magenta_;

    const SpriteInfo& info = SpriteLibrary::Find(name);
    std::unique_ptr<Entry> entry;
    if (info.found) {
        if (SDL_Surface* loaded = IMG_Load(info.path.c_str())) {
            if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
                entry = Build(argb, &info);
                SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(loaded);
        }
        if (!entry)
            Debug::LogWarning(fmt::format("sprite '{}' cannot be read ({}): drawing a placeholder", name,
                                          IMG_GetError()));
    }
    // A null entry stands for the placeholder, so the failure is logged only once.
    auto& slot = entries_[std::string(name)];
    slot = std::move(entry);
    return slot ? *slot : *magenta_;
}

void SpriteAtlas::Modulate(Entry& e, uint32_t rgba) {
    if (e.modulation == rgba) return;
    e.modulation = rgba;
    const SDL_BlendMode blend = e.opaque && (rgba & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    for (auto& l : e.levels) {
        SDL_SetTextureBlendMode(l.texture, blend);
        SDL_SetTextureColorMod(l.texture, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff);
        SDL_SetTextureAlphaMod(l.texture, rgba & 0xff);
    }
}
