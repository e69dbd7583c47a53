#pragma once
// Shipped files: rasterised art, synthesised sounds, data tables, configuration defaults and the
// build settings, all in one asset folder found at run time beside the executable, so the same
// binary runs from its build folder and from an installed prefix (no build path is baked in).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The asset folder: the first of these that holds settings/build_settings.json, looked for once:
//   <exe dir>/../share/courtside   installed (cmake --install, the Debian package)
//   <exe dir>/assets               the build folder (build/<preset>/courtside)
//   <exe dir>/../assets            programs one folder down in the build folder (tests, benchmarks)
//   ./assets                       where the executable cannot be located
// None found: ./assets, with an error in the log (every read then fails with its own message).
std::filesystem::path AssetDir();
std::filesystem::path AssetPath(std::string_view relative);
// The whole file as text; nullopt when it cannot be read.
std::optional<std::string> ReadAssetText(std::string_view relative);
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
