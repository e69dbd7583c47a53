#pragma once
// Where the game keeps what it writes: the preference database and the analytics files.
// $XDG_DATA_HOME/courtside/, else ~/.local/share/courtside/; --data-dir replaces it.
#include <filesystem>
#include <optional>
#include <string>

class DataFolder {
public:
    // The folder, created on first use. Empty when it cannot be created (the error is logged once).
    static std::filesystem::path Path();
    // A file inside the folder.
    static std::filesystem::path File(std::string_view name);
    static void SetOverride(std::optional<std::filesystem::path> dir);
    // The folder the environment names, without creating it.
    static std::filesystem::path DefaultPath();
    // Takes the folder for this process, for as long as it runs: two copies on one folder would
    // each save over what the other saved. Empty when taken (or when it cannot be locked at all,
    // with a warning in the log); the reason when another copy holds it.
    static std::string Lock();
    static constexpr const char* kLockFile = "courtside.lock";
};
