#pragma once
// What is known about each sprite, whatever the backend: whether its PNG exists, its raster size,
// 9-slice borders and named points from the art manifest (sprites/sprites.txt beside the PNGs).
// Sprites are looked up by name in one directory, the asset folder's sprites/ unless
// SetDirectory says otherwise (tests point it at a temporary folder).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

struct SliceBorders {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SliceBorders&) const = default;
};

struct SpriteInfo {
    std::string name;
    std::string path;      // the PNG
    bool found = false;    // false: draws as the magenta placeholder
    bool pending = false;  // not found yet, in a package still on its way: draws as nothing
    int width = 0;         // size in sprite pixels: the manifest's when it lists it, else the raster's
    int height = 0;
    SliceBorders slice;
    // Named points in the sprite's pixels (origin top-left, y down), e.g. "pivot", "paw".
    std::vector<std::pair<std::string, Vec2>> points;

    std::optional<Vec2> Point(std::string_view pointName) const;
};

class SpriteLibrary {
public:
    // Forgets everything known and reads the manifest of `dir` on next use.
    static void SetDirectory(std::string dir);
    static const std::string& directory();
    // Bumped by SetDirectory so texture caches know to start over.
    static uint32_t generation();

    // Never fails: an unknown or malformed name gives an entry with found == false, and the first
    // lookup of each such name logs one warning.
    static const SpriteInfo& Find(std::string_view name);

    // Every sprite the manifest lists, in its order.
    static std::vector<std::string> ManifestNames();

    // Size of a PNG from its header; false when the file is not a readable PNG.
    static bool ReadPngSize(const std::string& path, int& width, int& height);
};
