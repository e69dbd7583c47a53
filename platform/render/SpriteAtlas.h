#pragma once
// Textures of the sprites one SDL renderer has drawn, loaded from their PNGs on first use.
// Each keeps a chain of half-size copies (box-filtered), so a sprite drawn smaller than its raster
// is copied from the nearest level at or above the size asked for: sharper than nearest-pixel
// shrinking and, on the software target, mostly an unscaled copy.
//
// With keepPixels (the off-screen target) each level keeps its ARGB8888 surface for the direct
// copies, and its SDL texture is made only if SDL has to draw it (turned or mirrored).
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
        SDL_Surface* pixels = nullptr;  // kept only with keepPixels
        int width = 0, height = 0;
        uint32_t modulation = 0xffffffff;  // last colour and alpha mod set on the texture
        int blend = -1;                    // last SDL blend mode set on the texture
    };
    struct Entry {
        const SpriteInfo* info = nullptr;  // nullptr for the built-in white and placeholder
        std::vector<Level> levels;         // [0] is the full raster
        bool opaque = false;               // every pixel solid: copied without blending unless faded
        int width() const { return levels[0].width; }
        int height() const { return levels[0].height; }
    };

    SpriteAtlas(SDL_Renderer* renderer, bool keepPixels);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Never fails: a sprite that cannot be loaded is the magenta placeholder (info == nullptr).
    Entry& Get(std::string_view name);
    // 1x1 white, for plain rectangles that turn.
    Entry& White() { return *white_; }
    // The level's texture with the modulation (0xRRGGBBAA) and blending applied; made on demand.
    SDL_Texture* Texture(Entry& e, size_t level, uint32_t modulation);

    // A half-size copy of an ARGB8888 surface, averaging 2x2 blocks weighted by alpha.
    static SDL_Surface* HalfSize(SDL_Surface* src);

private:
    std::unique_ptr<Entry> Build(SDL_Surface* argb, const SpriteInfo* info);
    std::unique_ptr<Entry> Solid(uint32_t argb);
    static void Release(Entry& e);

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    SDL_Renderer* renderer_;
    bool keepPixels_;
    uint32_t generation_ = 0;
    // A null entry stands for a sprite that failed to load (drawn as the placeholder).
    std::unordered_map<std::string, std::unique_ptr<Entry>, StringHash, std::equal_to<>> entries_;
    std::unique_ptr<Entry> white_;
    std::unique_ptr<Entry> magenta_;
};
