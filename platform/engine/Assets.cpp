/*
 * Probes candidate folders in order for a marker file, keeps the first result for the life of the
 * process, and resolves and reads asset paths against it.
 */
#include "platform/engine/Assets.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/Debug.h"

namespace {
std::filesystem::path FindAssetDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> candidates;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        const fs::path dir = exe.parent_path();
        candidates = {dir / ".." / "share" / "courtside", dir / "assets", dir / ".." / "assets"};
    }
    // Added even when the executable was located, so the list is never empty and back() below is
    // valid as the fallback.
    candidates.push_back(fs::current_path(ec) / "assets");
    for (const fs::path& c : candidates) {
        if (!fs::is_regular_file(c / "settings" / "build_settings.json", ec)) continue;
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

// An absolute argument replaces the folder instead of being appended, as path's operator/ does.
std::filesystem::path AssetPath(std::string_view relative) { return AssetDir() / std::string(relative); }

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file puts only out in a failed state, so it still returns an empty string rather
    // than nullopt.
    return out.str();
}

std::optional<std::string> ReadAssetText(std::string_view relative) { return ReadTextFile(AssetPath(relative)); }
