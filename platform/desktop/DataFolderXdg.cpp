// The desktop's data folder: found by the XDG rules, and held by one copy of the game at a time.
#include "platform/engine/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

std::filesystem::path DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "courtside";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "courtside";
    return std::filesystem::current_path() / ".courtside";
}

// An advisory lock (flock) on a file in the folder. The kernel drops it with the process, so a
// crash or a kill never leaves the folder locked; the descriptor is never closed before that.
std::string DataFolder::Lock() {
    static int held = -1;
    const std::filesystem::path file = File(kLockFile);
    if (file.empty()) return {};  // no folder: nothing is stored, nothing to guard
    if (held >= 0) return {};
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogWarning(fmt::format("Cannot open {}: {}; another copy of the game could use this data folder too",
                                      file.string(), std::strerror(errno)));
        return {};
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            // The holder wrote its process id there; say it when it can be read.
            char text[32] = {};
            const ssize_t n = pread(fd, text, sizeof text - 1, 0);
            close(fd);
            const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
            return fmt::format("another copy of the game{} is using the data folder {}; close it first, or start "
                               "this one with its own --data-dir",
                               pid > 0 ? fmt::format(" (process {})", pid) : std::string(), Path().string());
        }
        close(fd);
        Debug::LogWarning(fmt::format("Cannot lock {}: {}; another copy of the game could use this data folder too",
                                      file.string(), std::strerror(error)));
        return {};
    }
    held = fd;
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Debug::LogWarning(fmt::format("Cannot write {}: {}", file.string(), std::strerror(errno)));
    return {};
}
