/*
 * Picks the directory for saved files, creates it on demand and remembers it. Path() takes the
 * override if one is set, else the environment's answer, and caches the folder in the shared state
 * only once it exists. File() builds on Path() and passes an empty result on.
 */
#include "platform/engine/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/Debug.h"

namespace {
struct FolderState {
    std::optional<std::filesystem::path> overrideDir;
    std::filesystem::path ready;  // created and known good
};
FolderState& State() {
    static FolderState s;
    return s;
}
}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "courtside";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "courtside";
    return std::filesystem::current_path() / ".courtside";
}

void DataFolder::SetOverride(std::optional<std::filesystem::path> dir) {
    State().overrideDir = std::move(dir);
    // Without this, Path() would keep returning the folder cached before the override changed.
    State().ready.clear();
}

std::filesystem::path DataFolder::Path() {
    FolderState& s = State();
    if (!s.ready.empty()) return s.ready;
    std::filesystem::path dir = s.overrideDir ? *s.overrideDir : DefaultPath();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        Debug::LogError(fmt::format("Cannot create the data folder {}: {}", dir.string(), ec.message()));
        return {};
    }
    s.ready = dir;
    return dir;
}

std::filesystem::path DataFolder::File(std::string_view name) {
    std::filesystem::path dir = Path();
    // An empty folder has to stop here: joined with the name it would give a relative path,
    // resolved against the working directory.
    if (dir.empty()) return {};
    return dir / std::string(name);
}
