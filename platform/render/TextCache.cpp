/*
 * Turns text into pictures that can be drawn again without laying it out or rasterising it a
 * second time. Get builds a key from what shapes the pixels and, on a miss, has Render lay the
 * text out, rasterise run by run with SDL_ttf and merge the runs into one surface. Depending on
 * keepPixels that surface stays with the block or becomes a texture at once; Texture makes the
 * missing one later and sets the alpha for the draw. Open fonts are shared between blocks by style
 * and pixel size, and they go together with the cached blocks when too many pile up.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/RenderCounters.h"
#include "platform/ui/FontMetrics.h"

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }

// Copies a run onto the block keeping, per pixel, the more covering of the two: runs sit side by
// side, and blending onto transparent pixels would darken the glyph edges.
void CompositeMax(SDL_Surface* run, SDL_Surface* block, int ox, int oy, uint8_t alpha) {
    for (int y = 0; y < run->h; ++y) {
        const int by = oy + y;
        if (by < 0 || by >= block->h) continue;
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(run->pixels) + y * run->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) + by * block->pitch);
        for (int x = 0; x < run->w; ++x) {
            const int bx = ox + x;
            if (bx < 0 || bx >= block->w) continue;
            uint32_t p = src[x];
            // Scales the glyph's coverage by the run's alpha, with 127 added so the division
            // rounds to nearest: coverage 200 at alpha 128 gives 25727 / 255 = 100.
            uint32_t a = ((p >> 24) * alpha + 127) / 255;
            if (a > (dst[bx] >> 24)) dst[bx] = (a << 24) | (p & 0xffffff);
        }
    }
}
}  // namespace

// Frees what this block held, then takes over both handles and nulls them in the source, so its
// destructor cannot free them again. The move constructor comes through here too, with null
// handles to start from.
TextCache::Block& TextCache::Block::operator=(Block&& o) noexcept {
    if (this != &o) {
        if (texture) SDL_DestroyTexture(texture);
        if (pixels) SDL_FreeSurface(pixels);
        texture = o.texture;
        pixels = o.pixels;
        o.pixels = nullptr;
        width = o.width;
        height = o.height;
        canvasSize = o.canvasSize;
        scale = o.scale;
        alphaMod = o.alphaMod;
        o.texture = nullptr;
    }
    return *this;
}

TextCache::Block::~Block() {
    if (texture) SDL_DestroyTexture(texture);
    if (pixels) SDL_FreeSurface(pixels);
}

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    // Hashes the same fields that Key's equality compares, so a field added to Key belongs in
    // both. A collision costs time but cannot return the wrong block.
    mix(static_cast<size_t>(k.fontSize) << 16 | static_cast<size_t>(k.pixelSize));
    mix(k.rgb);
    mix(std::hash<float>{}(k.wrap) ^ (std::hash<float>{}(k.lineSpacing) << 1));
    mix(static_cast<size_t>(k.style) | static_cast<size_t>(k.align) << 8 | static_cast<size_t>(k.rich) << 16);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), keepPixels_(options.keepPixels), cache_(options.maxEntries, options.maxBytes) {}

TextCache::~TextCache() {
    cache_.Clear();  // textures go before the fonts and the renderer
    // A font that failed to open is stored as null, hence the test. Fonts must be closed before
    // TTF_Quit, which runs only if this cache's TTF_Init succeeded.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (libraryReady_) TTF_Quit();
}

// Opens a font on first use and remembers the outcome, null included, so a failed open is not
// tried again for that style and size until the map is emptied.
TTF_Font* TextCache::Font(FontStyle style, int pixelSize) {
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // May run in the middle of a Render. That is harmless there, because Render asks for the font
    // again for each run and its block is not in the cache yet, but a Block reference kept from an
    // earlier Get dies here.
    if (fonts_.size() >= 48) {
        // Sizes come and go with scale animations; start over rather than keep every one.
        cache_.Clear();
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = nullptr;
    std::string path = FontMetrics::FontPath(style);
    if (!libraryReady_) libraryReady_ = TTF_Init() == 0;
    if (!libraryReady_) {
        if (!warned_) Debug::LogWarning(fmt::format("text: font library unavailable: {}", TTF_GetError()));
        warned_ = true;
    } else if (path.empty() || !(font = TTF_OpenFont(path.c_str(), pixelSize))) {
        if (!warned_) Debug::LogWarning("text: DejaVu Sans cannot be opened; text is not drawn");
        warned_ = true;
    }
    fonts_[key] = font;
    return font;
}

TextCache::Block TextCache::Render(const TextDraw& d, float scale, int pixelSize) {
    Block block;
    block.scale = scale;
    TextDraw opaque = d;
    opaque.color.a = 1;  // alpha is applied when drawn
    TextLayout::Block layout = TextLayout::Layout(opaque, TextLayout::WrapWidthOf(d));
    block.canvasSize = {layout.width, layout.height};

    struct Placed {
        SDL_Surface* surface;
        int x, y;
        uint8_t alpha;
    };
    std::vector<Placed> placed;
    int w = 0, h = 0;
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        for (auto& run : layout.lines[li].runs) {
            if (run.text.empty()) continue;
            TTF_Font* font = Font(run.style, pixelSize);
            if (!font) continue;
            // Glyphs are rasterised opaque; the run's own alpha travels in Placed and is applied
            // by CompositeMax.
            SDL_Color c{ToByte(run.color.r), ToByte(run.color.g), ToByte(run.color.b), 255};
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), c);
            if (!s) continue;
            int x = static_cast<int>(std::lround(run.x * scale));
            int y = static_cast<int>(std::lround(static_cast<float>(li) * layout.lineHeight * scale));
            placed.push_back({s, x, y, ToByte(run.color.a)});
            // The block grows to the real extent of the rasterised surfaces, which may differ from
            // the scaled layout size.
            w = std::max(w, x + s->w);
            h = std::max(h, y + s->h);
        }
    }
    if (!placed.empty() && w > 0 && h > 0) {
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * h);
            for (auto& p : placed) CompositeMax(p.surface, surface, p.x, p.y, p.alpha);
            if (keepPixels_) {
                block.pixels = surface;
            } else {
                block.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                ++RenderCounters::Frame().uploads;
                if (block.texture) SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(surface);
            }
            // Width and height stay 0 unless there is something to draw, so callers can tell an
            // empty or failed block by them.
            if (block.pixels || block.texture) {
                block.width = w;
                block.height = h;
            }
        }
    }
    for (auto& p : placed) SDL_FreeSurface(p.surface);
    return block;
}

TextCache::Block& TextCache::Get(const TextDraw& d, float scale) {
    Key key;
    key.text = std::string(d.text);
    key.fontSize = d.fontSize;
    // Keyed by the rounded pixel size, so close scales share a block: size 48 at 0.5 and at 0.505
    // both give 24. The block keeps the scale it was first rendered for.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(d.fontSize * scale)));
    key.rgb = uint32_t(ToByte(d.color.r)) << 16 | uint32_t(ToByte(d.color.g)) << 8 | ToByte(d.color.b);
    key.wrap = TextLayout::WrapWidthOf(d);
    key.lineSpacing = d.lineSpacing;
    key.style = static_cast<uint8_t>(d.style);
    key.align = static_cast<uint8_t>(d.align);
    key.rich = d.richText;
    if (Block* hit = cache_.Get(key)) return *hit;
    const int pixelSize = key.pixelSize;
    Block b = Render(d, scale, pixelSize);
    // Four bytes per pixel plus the text and a flat 64, so blocks with no pixels still count:
    // 200x50 with 10 bytes of text costs 40074.
    size_t cost = static_cast<size_t>(b.width) * b.height * 4 + key.text.size() + 64;
    return cache_.Put(std::move(key), std::move(b), cost);
}

// Returns null when the block has no pixels or the texture cannot be made; with pixels kept, the
// next call tries again.
SDL_Texture* TextCache::Texture(Block& b, uint8_t alpha) {
    if (!b.texture && b.pixels) {
        b.texture = SDL_CreateTextureFromSurface(renderer_, b.pixels);
        ++RenderCounters::Frame().uploads;
        if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        // A new texture starts at full alpha, so the record must say so or the comparison below
        // could skip a needed change.
        b.alphaMod = 255;
    }
    if (!b.texture) return nullptr;
    if (b.alphaMod != alpha) {
        SDL_SetTextureAlphaMod(b.texture, alpha);
        b.alphaMod = alpha;
    }
    return b.texture;
}
