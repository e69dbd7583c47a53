#pragma once
// The player's progress as a small JSON file they can keep and carry to another copy of the game:
// every preference key with its type, behind a format marker and a version.
//   {"format":"courtside-progress","version":1,"prefs":{"KEY":{"int":3},"K2":{"string":"…"}}}
// Types: int, float, string, int64 (as decimal text, so a page's script keeps every digit) and
// bytes (as hex). A file is taken only when all of it checks out, the profile record included.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/PlayerPrefsBackend.h"

namespace progressfile {
inline constexpr std::string_view kFormat = "courtside-progress";
inline constexpr int kVersion = 1;

using Entries = std::map<std::string, PrefValue, std::less<>>;

std::string Write(const Entries& entries);
// The entries of a wholly valid file; nothing (reason in *error) otherwise.
std::optional<Entries> Read(std::string_view text, std::string* error);

// The preference store as the file's text; nothing (reason in *error) before there is a profile
// to carry, since such a file could not be taken back.
std::optional<std::string> ExportText(std::string* error = nullptr);
// Checks `text`, then replaces the whole store with it and saves. Empty on success; the reason
// otherwise, and then the store (in memory and on disk) is as it was.
std::string ImportText(std::string_view text);

// The same through a file. Empty on success, the reason otherwise.
std::string ExportTo(const std::filesystem::path& file);
std::string ImportFrom(const std::filesystem::path& file);

// Where the player saves the file and picks one from inside the game: the page sets both (a
// download, a file picker) and the home screen's settings drop-down then offers them. The desktop
// carries progress with its command-line options, so it sets none and the drop-down stays as is.
struct Transfer {
    std::function<void()> exportFile;
    std::function<void()> importFile;
    bool Offered() const { return exportFile && importFile; }
    static Transfer& Get();
};
}  // namespace progressfile
