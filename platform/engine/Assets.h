#pragma once
// Shipped files. Built assets (rasterised art, synthesised sounds) live in the build tree; authored
// ones (data tables, settings) in the source tree's assets/. The build tree is searched first.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

std::filesystem::path AssetPath(std::string_view relative);
// The whole file as text; nullopt when it cannot be read.
std::optional<std::string> ReadAssetText(std::string_view relative);
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
