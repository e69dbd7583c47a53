#pragma once
#include "platform/engine/PlayerPrefsBackend.h"

// Keeps values in memory only: unit tests, and the fallback when no file store can be made.
class MemoryPrefsBackend final : public PlayerPrefsBackend {
public:
    std::map<std::string, PrefValue> LoadAll() override { return stored; }
    bool Apply(bool clearFirst, const std::vector<PrefChange>& changes) override;

    std::map<std::string, PrefValue> stored;  // what a Save has flushed
};
