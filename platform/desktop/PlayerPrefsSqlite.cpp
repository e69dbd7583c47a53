// The SQLite store of PlayerPrefs, apart from the rest so that builds without SQLite (the
// browser) leave it out and bring their own backend.
#include "platform/engine/PlayerPrefs.h"
#include "platform/desktop/SqlitePrefsBackend.h"

bool PlayerPrefs::UseSqlite(const std::filesystem::path& file) {
    // Close the old store before opening, in case it is the same file.
    UseMemory();
    std::unique_ptr<SqlitePrefsBackend> store = SqlitePrefsBackend::Open(file);
    const bool writable = store->CanWrite();
    UseBackend(std::move(store));
    return writable;
}
