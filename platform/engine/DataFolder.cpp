/*
 * Works out the data folder on first request and keeps it in one shared state; paths handed out
 * before an override still point to the old folder.
 */
#include "platform/engine/DataFolder.h"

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

void DataFolder::SetOverride(std::optional<std::filesystem::path> dir) {
    State().overrideDir = std::move(dir);
    // Otherwise Path() would keep returning the remembered folder.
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
    // Set only on success, so a failed call is tried again next time.
    s.ready = dir;
    return dir;
}

std::filesystem::path DataFolder::File(std::string_view name) {
    std::filesystem::path dir = Path();
    // An empty folder joined with the name would give a path relative to the working directory.
    if (dir.empty()) return {};
    return dir / std::string(name);
}
