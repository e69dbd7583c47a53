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
};
