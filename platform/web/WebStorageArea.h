#pragma once
// The browser's string store as the preference backend sees it: localStorage in the page, a
// stand-in with a quota in tests. Nothing here throws.
#include <optional>
#include <string>

class WebStorageArea {
public:
    virtual ~WebStorageArea() = default;
    // False when the read itself failed; otherwise *value is the text, or nullopt when absent.
    virtual bool Get(const std::string& key, std::optional<std::string>* value) = 0;
    // False when refused (storage full); the old value then stays as it was.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
};
