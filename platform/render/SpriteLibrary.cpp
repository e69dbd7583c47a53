/*
 * Answers what is known about a sprite name: its path, size, slice borders and named points. Find
 * checks the name, reads the size from the PNG header, lays the manifest's values over it and
 * caches the answer, misses included. The manifest is read on first need, and SetDirectory
 * discards everything and raises the generation so that holders of old answers can tell. The
 * shared state has no lock, so calls belong on one thread.
 */
#include "platform/render/SpriteLibrary.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/NoDestroy.h"

namespace {

// is_transparent, together with std::equal_to<>, lets the maps be searched by string_view without
// building a std::string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ManifestEntry {
    int width = 0, height = 0;
    SliceBorders slice;
    std::vector<std::pair<std::string, Vec2>> points;
};

struct LibraryState {
    std::string dir = (AssetDir() / "sprites").string();
    uint32_t generation = 1;
    bool manifestRead = false;
    std::unordered_map<std::string, ManifestEntry, StringHash, std::equal_to<>> manifest;
    std::vector<std::string> order;  // manifest names as listed
    // Find returns references into this map. They survive later inserts, as unordered_map does not
    // move its elements, but not SetDirectory's clear.
    std::unordered_map<std::string, SpriteInfo, StringHash, std::equal_to<>> known;
};
NoDestroy<LibraryState> gLib;

// Names come from code and data tables; anything that could leave the sprite folder is refused.
bool ValidName(std::string_view name) {
    // Slashes, backslashes and colons fail the loop below, and the leading-dot test refuses "..",
    // so a name stays one plain file name.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '_' || ch == '-' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

// name file width height [slice L T R B] [POINT X Y]...
void ReadManifest(LibraryState& s) {
    // Set before the file is opened, so a missing manifest is not tried again on each lookup.
    s.manifestRead = true;
    const std::string path = s.dir + "/sprites.txt";
    std::ifstream in(path);
    if (!in) return;  // sprites without a manifest still load, just without borders or points
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, file;
        int w = 0, h = 0;
        if (!(fields >> name >> file >> w >> h)) {
            Debug::LogWarning(fmt::format("sprites.txt line {}: want 'name file width height ...'", lineNo));
            continue;
        }
        ManifestEntry e;
        e.width = w;
        e.height = h;
        std::string key;
        bool bad = false;
        // After "64 64", the fields "slice 4 4 4 4 HAND 10 20" give four borders of 4 and a point
        // HAND at (10, 20). Testing bad first leaves key holding the word whose values failed, for
        // the warning.
        while (!bad && fields >> key) {
            if (key == "slice") {
                bad = !(fields >> e.slice.left >> e.slice.top >> e.slice.right >> e.slice.bottom) ||
                      e.slice.left < 0 || e.slice.top < 0 || e.slice.right < 0 || e.slice.bottom < 0;
            } else {
                Vec2 p;
                bad = !(fields >> p.x >> p.y);
                if (!bad) e.points.emplace_back(key, p);
            }
        }
        if (bad) {
            Debug::LogWarning(fmt::format("sprites.txt line {}: bad value after '{}' ({} kept without it)",
                                          lineNo, key, name));
            e.slice = {};
        }
        // Tested before the assignment creates the key. A repeated name keeps its first place in
        // the order but takes the values of its last line.
        if (!s.manifest.contains(name)) s.order.push_back(name);
        s.manifest[name] = std::move(e);
    }
}

}  // namespace

std::optional<Vec2> SpriteInfo::Point(std::string_view pointName) const {
    for (auto& [n, p] : points)
        if (n == pointName) return p;
    return std::nullopt;
}

// Ends the life of every SpriteInfo reference handed out so far; SpriteAtlas compares generation()
// before it follows its own.
void SpriteLibrary::SetDirectory(std::string dir) {
    LibraryState& s = *gLib;
    s.dir = std::move(dir);
    ++s.generation;
    s.manifestRead = false;
    s.manifest.clear();
    s.order.clear();
    s.known.clear();
}

std::vector<std::string> SpriteLibrary::ManifestNames() {
    LibraryState& s = *gLib;
    if (!s.manifestRead) ReadManifest(s);
    return s.order;
}

const std::string& SpriteLibrary::directory() { return gLib->dir; }

uint32_t SpriteLibrary::generation() { return gLib->generation; }

// Reads only the first 24 bytes: the signature, then the IHDR chunk with its type at 12, width at
// 16 and height at 20, both big-endian. Bytes 00 00 02 80 give 640. A value with the top bit set
// turns negative and is refused by the last test.
bool SpriteLibrary::ReadPngSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < sizeof head || std::memcmp(head, kSig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](int at) {
        return static_cast<int>((uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
                                (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

const SpriteInfo& SpriteLibrary::Find(std::string_view name) {
    LibraryState& s = *gLib;
    if (auto it = s.known.find(name); it != s.known.end()) {
        // A pending answer holds only while its package is on the way. Erasing it ends references
        // to it, so a pending SpriteInfo is not to be kept.
        if (!it->second.pending || AssetPending(it->second.path)) return it->second;
        s.known.erase(it);  // its package has landed: look again
    }
    if (!s.manifestRead) ReadManifest(s);

    SpriteInfo info;
    info.name = std::string(name);
    if (ValidName(name)) {
        info.path = s.dir + "/" + info.name + ".png";
        info.found = ReadPngSize(info.path, info.width, info.height);
        info.pending = !info.found && AssetPending(info.path);
        if (auto m = s.manifest.find(name); m != s.manifest.end()) {
            info.slice = m->second.slice;
            info.points = m->second.points;
            // The manifest's size is the sprite's, whatever scale its PNG was rasterised at (the
            // page's art is smaller, as its canvas shows no more).
            if ((info.found || info.pending) && m->second.width > 0 && m->second.height > 0) {
                // A 540x960 PNG listed as 1080x1920 reports 1080x1920, and SpriteAtlas::Big goes
                // by that: 2073600 pixels pass its default limit of 1048576, which the raster's
                // 518400 would not.
                info.width = m->second.width;
                info.height = m->second.height;
            }
        }
    }
    if (!info.found && !info.pending)
        Debug::LogWarning(info.path.empty()
                              ? fmt::format("sprite name '{}' is not valid: drawing a placeholder", name)
                              : fmt::format("sprite '{}' not found ({}): drawing a placeholder", name, info.path));
    // Misses are stored too, so the warning above comes once per name until the directory changes.
    // The pair builds its key before its value, so the name is copied before info is moved from.
    return s.known.emplace(info.name, std::move(info)).first->second;
}
