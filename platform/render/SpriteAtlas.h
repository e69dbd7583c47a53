#pragma once
// Textures of the sprites one SDL renderer has drawn, loaded from their PNGs on first use.
// Each keeps a chain of half-size copies (box-filtered), so a sprite drawn smaller than its raster
// is copied from the nearest level at or above the size asked for: sharper than nearest-pixel
// shrinking and, on the software renderer, mostly an unscaled copy.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/SpriteLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

class SpriteAtlas {
public:
    struct Level {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Entry {
        const SpriteInfo* info = nullptr;  // nullptr for built-in textures
        std::vector<Level> levels;         // [0] is the full raster
        bool opaque = false;  // every pixel solid: copied without blending unless faded
        // Modulation last set on all levels, so unchanged draws skip the calls.
        uint32_t modulation = 0xffffffff;
        int width() const { return levels[0].width; }
        int height() const { return levels[0].height; }
    };

    explicit SpriteAtlas(SDL_Renderer* renderer);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Never fails: a sprite that cannot be loaded is the magenta placeholder.
    Entry& Get(std::string_view name);
    // 1x1 white, for plain rectangles that rotate.
    Entry& White() { return *white_; }
    // Sets colour and alpha modulation (0xRRGGBBAA) on every level of the entry.
    static void Modulate(Entry& e, uint32_t rgba);

    // A half-size copy of an ARGB8888 surface, averaging 2x2 blocks weighted by alpha.
    static SDL_Surface* HalfSize(SDL_Surface* src);

private:
    std::unique_ptr<Entry> Build(SDL_Surface* argb, const SpriteInfo* info);
    std::unique_ptr<Entry> Solid(uint32_t argb);
    void Release(Entry& e);

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    SDL_Renderer* renderer_;
    uint32_t generation_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Entry>, StringHash, std::equal_to<>> entries_;
    std::unique_ptr<Entry> white_;
    std::unique_ptr<Entry> magenta_;
};
