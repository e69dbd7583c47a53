#include "platform/engine/Assets.h"

#include <fstream>
#include <sstream>

std::filesystem::path AssetPath(std::string_view relative) {
    const std::filesystem::path rel{std::string(relative)};
    std::error_code ec;
    std::filesystem::path built = std::filesystem::path(COURTSIDE_ASSET_DIR) / rel;
    if (std::filesystem::exists(built, ec)) return built;
    return std::filesystem::path(COURTSIDE_SOURCE_DIR) / "assets" / rel;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::string> ReadAssetText(std::string_view relative) { return ReadTextFile(AssetPath(relative)); }
