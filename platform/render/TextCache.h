#pragma once
// Text rendered into textures for one SDL renderer, kept in a bounded LRU keyed by
// (string, size, colour, font, wrap width, alignment). Text is rasterised at the size it covers
// on the output, so a cached block is drawn as one unscaled copy. Alpha is not part of the key:
// fades modulate the cached texture. With keepPixels (the off-screen target) a block keeps its
// ARGB8888 surface for direct copies and gets an SDL texture only when SDL has to draw it.
#include <cstdint>
#include <map>
#include <string>

#include "platform/render/LruCache.h"
#include "platform/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

class TextCache {
public:
    struct Options {
        size_t maxEntries = 512;
        // Four times a 540x960 window of text: room for every label of a screen and the next one,
        // without keeping each score and countdown ever drawn (at 24 MiB, 4 MiB more after ten games).
        size_t maxBytes = 8u << 20;
        bool keepPixels = false;
    };
    struct Block {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        int width = 0, height = 0;       // pixels; 0: nothing visible (or no font)
        Vec2 canvasSize;                 // laid-out size in canvas units (for placement)
        float scale = 1;                 // output pixels per canvas unit it was made for
        uint8_t alphaMod = 255;          // last alpha set on the texture
        Block() = default;
        Block(Block&& o) noexcept { *this = std::move(o); }
        Block& operator=(Block&& o) noexcept;
        ~Block();
    };

    TextCache(SDL_Renderer* renderer, Options options);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The block for `d` at `scale` output pixels per canvas unit, rendered on a miss.
    Block& Get(const TextDraw& d, float scale);
    // The block's texture with its alpha mod set; made on demand.
    SDL_Texture* Texture(Block& b, uint8_t alpha);
    size_t size() const { return cache_.size(); }
    size_t bytes() const { return cache_.cost(); }

    struct Key {
        std::string text;
        int fontSize = 0, pixelSize = 0;
        uint32_t rgb = 0;
        float wrap = 0, lineSpacing = 1;
        uint8_t style = 0, align = 0, rich = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

private:
    Block Render(const TextDraw& d, float scale, int pixelSize);
    TTF_Font* Font(FontStyle style, int pixelSize);

    SDL_Renderer* renderer_;
    bool keepPixels_;
    LruCache<Key, Block, KeyHash> cache_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    bool warned_ = false;
    bool libraryReady_ = false;  // our reference on the font library, given back when destroyed
};
