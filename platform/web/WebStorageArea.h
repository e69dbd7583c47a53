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
    // Copies a stored text to another key exactly as it is stored (the page's text may hold what
    // has no UTF-8 form, so it never travels through the game); false when refused.
    virtual bool Copy(const std::string& from, const std::string& to) = 0;
};
