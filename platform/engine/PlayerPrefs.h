#pragma once
// The key-value preference store. Reads and writes go to an in-memory copy; Save() hands the
// changes since the last Save to the backend as one transaction, so a crash loses at most the
// unsaved writes and never leaves half a batch. Getting a key stored with another type returns
// the default, as a missing key does.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/PlayerPrefsBackend.h"

class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // The stored value as it is, whatever its type (nullptr when absent), and its setter.
    static const PrefValue* GetValue(std::string_view key);
    static void SetValue(std::string_view key, PrefValue value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes the changes since the last Save. False (and logged) when the backend refused them;
    // they stay pending and go with the next Save.
    static bool Save();

    // True while progress cannot reach the disk: the last Save was refused, or the backend is
    // read-only for now. The player is told (a small notice) until a Save succeeds again.
    static bool SavingBlocked();
    // The backend's store was written by someone else since it was read (see PlayerPrefsBackend).
    static bool ChangedElsewhere();
    // Before adding to a running total: takes the key's stored value when another writer may have
    // changed it (another tab of the game), unless this run changed it since the last Save.
    static void Reread(std::string_view key);

    // Backends. Switching saves what is pending to the old backend first, then loads the new one.
    // UseSqlite is false when the store cannot be written yet (it is then read-only, see
    // SqlitePrefsBackend, and retried at every Save).
    static bool UseSqlite(const std::filesystem::path& file);
    static void UseMemory();
    static void UseBackend(std::unique_ptr<PlayerPrefsBackend> backend);
    // Drops what is pending and lets nothing more reach the backend for the rest of the run
    // (values stay readable in memory). For a quit that must leave the store as it is now.
    static void StopStoring();

    // Every key and value, sorted by key (the automation driver prints them).
    static const std::map<std::string, PrefValue, std::less<>>& Entries();
    static bool HasUnsavedChanges();
};
