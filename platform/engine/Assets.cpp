/*
 * Finds the asset folder once, reads whole files from it, and keeps a table of files that are
 * announced but have not landed. The table fills from later.txt on the first lookup through Later,
 * and AssetsArrived strikes out what has since appeared on disk. Its keys are plain path strings,
 * so a lookup must spell the path exactly as folder / relative does.
 */
#include "platform/engine/Assets.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/NoDestroy.h"

namespace {
std::filesystem::path FindAssetDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> candidates;
    // This link is a Linux feature; where it cannot be read, ec is set and only ./assets is tried.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        const fs::path dir = exe.parent_path();
        candidates = {dir / ".." / "share" / "courtside", dir / "assets", dir / ".." / "assets"};
    }
    candidates.push_back(fs::current_path(ec) / "assets");
    for (const fs::path& c : candidates) {
        if (!fs::is_regular_file(c / "settings" / "build_settings.json", ec)) continue;
        // Collapses the ".." steps; if that fails, the path as built still serves.
        const fs::path tidy = fs::weakly_canonical(c, ec);
        return ec ? c : tidy;
    }
    Debug::LogError("No asset folder found beside the executable; shipped files cannot be read");
    return candidates.back();
}
}  // namespace

std::filesystem::path AssetDir() {
    static const std::filesystem::path dir = FindAssetDir();
    return dir;
}

std::filesystem::path AssetPath(std::string_view relative) { return AssetDir() / std::string(relative); }

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on out, not on in, so it returns an empty string rather than
    // nullopt.
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::string> ReadAssetText(std::string_view relative) { return ReadTextFile(AssetPath(relative)); }

namespace {
struct LaterFiles {
    bool read = false;
    uint32_t revision = 0;
    std::map<std::string, LaterClip, std::less<>> files;  // by path as the loaders spell it
};
NoDestroy<LaterFiles> gLater;

LaterFiles& Later() {
    LaterFiles& l = *gLater;
    if (!l.read) ExpectLaterAssets(AssetDir());
    return l;
}
}  // namespace

void ExpectLaterAssets(const std::filesystem::path& dir) {
    LaterFiles& l = *gLater;
    l.read = true;
    l.files.clear();
    std::ifstream in(dir / "later.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string rel;
        if (!(fields >> rel) || rel[0] == '#') continue;
        LaterClip clip;
        // A line with only a path leaves the clip at zeros, and PendingClip takes rate 0 as no
        // format given; "a.wav 0.5 1 44100" fills all three fields.
        fields >> clip.seconds >> clip.channels >> clip.rate;
        l.files[(dir / rel).string()] = clip;
    }
}

bool AssetPending(const std::filesystem::path& file) {
    LaterFiles& l = Later();
    return !l.files.empty() && l.files.contains(file.string());
}

std::optional<LaterClip> PendingClip(const std::filesystem::path& file) {
    LaterFiles& l = Later();
    if (auto it = l.files.find(file.string()); it != l.files.end() && it->second.rate > 0) return it->second;
    return std::nullopt;
}

void AssetsArrived() {
    LaterFiles& l = Later();
    std::error_code ec;
    const size_t before = l.files.size();
    // A file whose check fails counts as absent and stays pending.
    std::erase_if(l.files, [&](const auto& f) { return std::filesystem::exists(f.first, ec); });
    if (before > 0) Debug::Log(fmt::format("[Assets] a package is here ({} files, {} still to come)", before - l.files.size(), l.files.size()));
    ++l.revision;
}

// Reads gLater directly, so asking for the revision does not load later.txt.
uint32_t AssetsRevision() { return gLater->revision; }
