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

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {
    white_ = Solid(0xffffffff);
    magenta_ = Solid(0xffff00ff);
}

SpriteAtlas::~SpriteAtlas() {
    for (auto& [name, e] : entries_)
        if (e) Release(*e);
    if (white_) Release(*white_);
    if (magenta_) Release(*magenta_);
}

void SpriteAtlas::Release(Entry& e) {
    for (auto& l : e.levels) {
        if (l.texture) SDL_DestroyTexture(l.texture);
        if (l.pixels) SDL_FreeSurface(l.pixels);
    }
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
            out[x] = a == 0 ? 0 : (((a + 2) / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return dst;
}

std::unique_ptr<SpriteAtlas::Entry> SpriteAtlas::Build(SDL_Surface* argb, const SpriteInfo* info) {
    auto e = std::make_unique<Entry>();
    e->info = info;
    e->opaque = FullyOpaque(argb);
    SDL_Surface* level = SDL_DuplicateSurface(argb);
    for (int i = 0; i < kMaxLevels && level; ++i) {
        Level l;
        l.width = level->w;
        l.height = level->h;
        if (!keepPixels_) {
            l.texture = SDL_CreateTextureFromSurface(renderer_, level);
            if (!l.texture) {
                Debug::LogWarning(fmt::format("sprite texture: {}", SDL_GetError()));
                SDL_FreeSurface(level);
                break;
            }
        }
        SDL_Surface* next = i + 1 < kMaxLevels && std::max(level->w, level->h) > kMinLevelSize ? HalfSize(level) : nullptr;
        if (keepPixels_) l.pixels = level;
        else SDL_FreeSurface(level);
        e->levels.push_back(l);
        level = next;
    }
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
    auto& slot = entries_[std::string(name)];
    slot = std::move(entry);
    return slot ? *slot : *magenta_;
}

SDL_Texture* SpriteAtlas::Texture(Entry& e, size_t level, uint32_t rgba) {
    Level& l = e.levels[level];
    if (!l.texture && l.pixels) {
        l.texture = SDL_CreateTextureFromSurface(renderer_, l.pixels);
        l.modulation = 0xffffffff;
        l.blend = -1;
    }
    if (!l.texture) return nullptr;
    if (l.modulation != rgba) {
        SDL_SetTextureColorMod(l.texture, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff);
        SDL_SetTextureAlphaMod(l.texture, rgba & 0xff);
        l.modulation = rgba;
    }
    const int blend = e.opaque && (rgba & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (l.blend != blend) {
        SDL_SetTextureBlendMode(l.texture, static_cast<SDL_BlendMode>(blend));
        l.blend = blend;
    }
    return l.texture;
}
