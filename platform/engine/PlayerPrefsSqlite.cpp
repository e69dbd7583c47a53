// The SQLite store of PlayerPrefs, apart from the rest so that builds without SQLite (the
// browser) leave it out and bring their own backend.
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SqlitePrefsBackend.h"

bool PlayerPrefs::UseSqlite(const std::filesystem::path& file) {
    // Close the old store before opening, in case it is the same file.
    UseMemory();
    std::unique_ptr<SqlitePrefsBackend> store = SqlitePrefsBackend::Open(file);
    if (!store) {
        Debug::LogError("Preferences are kept in memory only for this run");
        return false;
    }
    UseBackend(std::move(store));
    return true;
}
