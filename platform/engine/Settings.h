#pragma once
// Build settings: ad unit ids, SDK keys, store address, access code, service addresses and the ad
// stand-in's behaviour. The shipped assets/settings/build_settings.json names every key and its
// type; an override file (--settings FILE, else $COURTSIDE_SETTINGS) replaces values key by key.
// An unknown key or a value of the wrong type is a start-up error. Values are never logged:
// several of them are secrets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Json.h"

class Settings {
public:
    // Empty text on success, else a message for the player's terminal (keys and files only).
    static std::string Load(const std::filesystem::path& shipped,
                            const std::optional<std::filesystem::path>& overrides);
    // The shipped file plus $COURTSIDE_SETTINGS when overrideFile is empty.
    static std::string LoadDefault(const std::optional<std::filesystem::path>& overrideFile = std::nullopt);
    // One value, with the same checks as an override file (the driver and tests use it).
    static std::string Override(std::string_view key, const Json& value);

    // A missing key or another type logs an error and gives the empty value.
    static std::string GetString(std::string_view key);
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);
    static bool Has(std::string_view key);
    // Whether an override file or Override() set the key (the shipped value is then not in force).
    static bool IsOverridden(std::string_view key);

    static std::filesystem::path ShippedPath();
};
