#pragma once
// Parameter maps of analytics events: insertion-ordered, values of a few plain kinds. The game
// builds them; the engine analytics stand-in takes them as they are.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Json.h"

class EventValue {
public:
    using Storage = std::variant<std::monostate, bool, int, int64_t, float, double, std::string>;

    EventValue() = default;
    EventValue(std::nullptr_t) {}
    EventValue(bool v) : v_(v) {}
    EventValue(int v) : v_(v) {}
    EventValue(int64_t v) : v_(v) {}
    EventValue(float v) : v_(v) {}
    EventValue(double v) : v_(v) {}
    EventValue(std::string v) : v_(std::move(v)) {}
    EventValue(const char* v) : v_(std::string(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsInteger() const { return std::holds_alternative<int>(v_) || std::holds_alternative<int64_t>(v_); }
    bool IsFloating() const { return std::holds_alternative<float>(v_) || std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    int64_t AsInteger() const;
    double AsDouble() const;
    const Storage& storage() const { return v_; }

    // The value as text: numbers in their shortest form, booleans "True"/"False", null as "".
    std::string ToText() const;
    Json ToJson() const;

    bool operator==(const EventValue&) const = default;

private:
    Storage v_;
};

class EventParams {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventParams() = default;
    EventParams(std::initializer_list<Entry> entries);

    // False (and nothing added) when the key is already present.
    bool Add(std::string key, EventValue value);
    // Adds or replaces.
    void Set(const std::string& key, EventValue value);
    const EventValue* Find(const std::string& key) const;

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    void clear() { entries_.clear(); }

    Json ToJson() const;

private:
    std::vector<Entry> entries_;
};
