#pragma once
// Shipped files: rasterised art, synthesised sounds, data tables, configuration defaults and the
// build settings, all in one asset folder found at run time beside the executable, so the same
// binary runs from its build folder and from an installed prefix (no build path is baked in).
#include <cstdint>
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

// Files still on their way: the browser fetches what the first frame does not show in packages
// of their own once the game runs (the home screen's art, then the rest once it is up). The
// first package lists them in later.txt beside the assets, one "path" or "path seconds channels
// rate" (a clip's format) a line, relative to the asset folder. Until its package lands
// (AssetsArrived) a lookup of one means "not yet", not "missing": a sprite draws as nothing and a
// clip plays silence, without a warning. Without later.txt (the desktop) nothing is pending.
struct LaterClip {
    double seconds = 0;
    int channels = 0, rate = 0;
};
bool AssetPending(const std::filesystem::path& file);
// A pending clip's format as later.txt gives it.
std::optional<LaterClip> PendingClip(const std::filesystem::path& file);
// Reads DIR/later.txt (done for the asset folder on the first lookup); tests point it elsewhere.
void ExpectLaterAssets(const std::filesystem::path& dir);
// A package has landed: the files now there are no longer pending.
void AssetsArrived();
// Bumped by AssetsArrived, so caches that answered "not yet" look again.
uint32_t AssetsRevision();
