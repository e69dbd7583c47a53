#pragma once
// Base of records that store themselves in the preference store as one compact JSON text.
// A record derives from this and lists its fields through a static Visit (see RecordJson.h).
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Json.h"
#include "platform/engine/PlayerPrefs.h"
#include "profile/RecordJson.h"

class StorageDataBase {
public:
    static inline const std::string saveName = "StorageData";

    template <class Self, class V>
    static void Visit(Self&, V&) {}

    // This record's stored text.
    template <class T>
    std::string ToJSonString() const {
        return recordjson::ToText(static_cast<const T&>(*this));
    }

    // A new T from `text`; members absent from the text keep a new T's values. Nothing when the
    // text is not JSON, not an object or has a member of the wrong type (reason in *error).
    template <class T>
    static std::unique_ptr<T> FromJSonString(std::string_view text, std::string* error = nullptr) {
        return recordjson::FromText<T>(text, error);
    }

    // Stores the text under `name` and flushes the store.
    template <class T>
    void SaveData(const std::string& name) const {
        PlayerPrefs::SetString(name, ToJSonString<T>());
        PlayerPrefs::Save();
    }
    template <class T>
    void SaveData() const { SaveData<T>(saveName); }

    // The record stored under `name`; nothing when the key is absent, holds no text or its text
    // is unreadable.
    template <class T>
    static std::unique_ptr<T> LoadData(const std::string& name, std::string* error = nullptr) {
        const PrefValue* stored = PlayerPrefs::GetValue(name);
        if (!stored) return nullptr;
        const auto* text = std::get_if<std::string>(stored);
        if (!text) {
            if (error) *error = std::holds_alternative<float>(*stored)      ? "stored as a number, not as text"
                                : std::holds_alternative<PrefBlob>(*stored) ? "stored as bytes, not as text"
                                                                            : "stored as an integer, not as text";
            return nullptr;
        }
        return FromJSonString<T>(*text, error);
    }
    template <class T>
    static std::unique_ptr<T> LoadData() { return LoadData<T>(saveName); }

protected:
    StorageDataBase() = default;
    ~StorageDataBase() = default;
};
