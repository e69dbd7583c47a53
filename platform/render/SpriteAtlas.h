#pragma once
// Textures of the sprites one SDL renderer has drawn, loaded from their PNGs. Each keeps a chain
// of half-size copies (box-filtered), so a sprite drawn smaller than its raster is copied from
// the nearest level at or above the size asked for: sharper than nearest-pixel shrinking and, on
// the software target, mostly an unscaled copy.
//
// With keepPixels (the software targets) each level keeps its ARGB8888 surface for the direct
// copies, and its SDL texture is made only if SDL has to draw it (turned or mirrored).
//
// Async (the window): decodes run on worker threads and Get answers Pending() until the sprite
// has arrived (drawn as nothing for those few frames); Pump, once a frame, takes what has arrived
// (uploading textures within a time budget) and feeds the preload list to the workers, so the
// art of the next scene is ready before its first frame. firstLevel drops the levels finer than
// the output needs (kept in memory as pixels, a 1080-wide background in a 540-wide window is four
// times the pixels it can show); the few sprites drawn larger than that are decoded again with
// their finer levels once a draw asks (WantLevel), so every backend picks the same level.
// With keepPixels a decode keeps its finest level only: the coarser ones (a third more) are made
// from it when a draw first needs one (MakeLevel), as most sprites are only drawn at one size.
// Full-screen art (bigPixels and up: a background is 2.8 MB even from its half-size copy) is
// not preloaded, and is let go once no composed frame has drawn it for keepUnusedFrames: only
// one court or backdrop is on screen at a time, and it decodes in a frame or two.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/SpriteLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct DecodedSprite;
class SpriteDecoder;

class SpriteAtlas {
public:
    struct Level {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept only with keepPixels
        int width = 0, height = 0;
        uint32_t modulation = 0xffffffff;  // last colour and alpha mod set on the texture
        int blend = -1;                    // last SDL blend mode set on the texture
        bool drawn = false;                // copied from at least once
        bool available() const { return texture || pixels; }
    };
    struct Entry {
        const SpriteInfo* info = nullptr;  // nullptr for the built-in white and placeholder
        std::vector<Level> levels;         // [0] is the full raster (maybe not kept)
        bool opaque = false;               // every pixel solid: copied without blending unless faded
        bool finerAsked = false;           // a decode with finer levels is on its way
        uint64_t lastUsed = 0;             // the frame (BeginFrame) that last asked for it
        // The sprite's own size (its manifest's), which the raster may be smaller than.
        int width() const { return info && info->width > 0 ? info->width : levels[0].width; }
        int height() const { return info && info->height > 0 ? info->height : levels[0].height; }
    };
    struct Options {
        bool keepPixels = false;
        bool async = false;
        int firstLevel = 0;      // finest level kept (keepPixels only)
        int threads = 2;         // async decoders
        double uploadBudget = 0.004;  // seconds of texture uploads per Pump
        int bigPixels = 1 << 20;      // async: raster pixels from which art is neither preloaded nor kept unused
        int keepUnusedFrames = 600;   // async: frames big art stays after its last draw
    };

    SpriteAtlas(SDL_Renderer* renderer, Options options);
    SpriteAtlas(SDL_Renderer* renderer, bool keepPixels) : SpriteAtlas(renderer, Options{keepPixels}) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Never fails: a sprite that cannot be loaded is the magenta placeholder (info == nullptr);
    // async, one still on its way is Pending().
    Entry& Get(std::string_view name);
    Entry& Pending() { return *pending_; }
    // 1x1 white, for plain rectangles that turn.
    Entry& White() { return *white_; }
    // The level's texture with the modulation (0xRRGGBBAA) and blending applied; made on demand.
    SDL_Texture* Texture(Entry& e, size_t level, uint32_t modulation);

    // Makes `level` from the nearest finer level kept, as the decoder would have; false when
    // there is none.
    bool MakeLevel(Entry& e, size_t level);
    // A draw needs `level` of a sprite whose finer levels were not kept (firstLevel): async, the
    // sprite is decoded again from that level on and replaces its entry when it comes.
    void WantLevel(Entry& e, size_t level);
    // Async: while on, Get decodes a sprite the moment it is asked for, with every level,
    // instead of answering Pending() (a copy already on its way is dropped when it comes).
    void SetDecodeOnRequest(bool on) { decodeOnRequest_ = on; }
    // Frees the levels finer than firstLevel that no draw has used (kept by decodes on request).
    void DropUndrawnFinerLevels();
    // Takes a sprite decoded elsewhere (every level kept, as on request); a failed decode is the
    // placeholder.
    void Adopt(DecodedSprite& decoded);
    // Async: sprites to decode ahead of their first draw, in this order.
    void Preload(const std::vector<std::string>& names);
    // Async: takes the finished decodes and keeps the workers fed (from the preload list only
    // once decodes on request are off: until then the first picture has the processor); call
    // once a frame.
    void Pump();
    // A frame is being drawn (a composed one, on the compositor): what it asks for is in use.
    void BeginFrame() { ++frame_; }
    // Changes whenever a sprite arrives (what was drawn as nothing may now show), also from a
    // package that landed later (AssetsArrived).
    uint64_t revision() const { return revision_; }
    // Async decodes asked for and not taken yet.
    size_t inFlight() const { return requested_.size(); }
    // Async: nothing asked for, queued or arrived is still to be taken.
    bool settled() const { return requested_.empty() && preload_.empty() && arrived_.empty(); }

    // A half-size copy of an ARGB8888 surface, averaging 2x2 blocks weighted by alpha.
    static SDL_Surface* HalfSize(SDL_Surface* src);

private:
    std::unique_ptr<Entry> Build(DecodedSprite& decoded, const SpriteInfo* info);
    std::unique_ptr<Entry> Solid(uint32_t argb);
    static void Release(Entry& e);
    void CheckGeneration();
    bool Big(const SpriteInfo& info) const {
        return static_cast<int64_t>(info.width) * info.height >= options_.bigPixels;
    }
    void LetUnusedBigArtGo();

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    SDL_Renderer* renderer_;
    Options options_;
    uint32_t generation_ = 0;
    uint32_t assetsRevision_ = 0;
    uint64_t revision_ = 0;
    uint64_t frame_ = 0, lastSweep_ = 0;
    bool decodeOnRequest_ = false;
    // A null entry stands for a sprite that failed to load (drawn as the placeholder).
    std::unordered_map<std::string, std::unique_ptr<Entry>, StringHash, std::equal_to<>> entries_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> requested_;
    std::deque<std::string> preload_;
    std::vector<DecodedSprite> arrived_;  // decoded, waiting for their upload
    std::unique_ptr<SpriteDecoder> decoder_;
    std::unique_ptr<Entry> white_;
    std::unique_ptr<Entry> magenta_;
    std::unique_ptr<Entry> pending_;
};
