/*
 * Holds event parameters as typed values in insertion order and converts them to text or JSON by
 * visiting the variant inside each value. Add and Set both keep keys unique, which lets Find stop
 * at its first match while scanning from the front.
 */
#include "platform/sdk/analytics/EventParams.h"

#include <fmt/format.h>

// Does not convert other kinds: a float 2.5, a bool or a text gives 0, so test IsInteger first
// where a real 0 matters.
int64_t EventValue::AsInteger() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* l = std::get_if<int64_t>(&v_)) return *l;
    return 0;
}

double EventValue::AsDouble() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* d = std::get_if<double>(&v_)) return *d;
    return static_cast<double>(AsInteger());
}

namespace {

struct TextOf {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return s; }
    // The exact overloads above win for null, bool and text, which leaves int, int64_t, float and
    // double to this template.
    template <class N>
    std::string operator()(N n) const { return fmt::format("{}", n); }
};

struct JsonOf {
    Json operator()(std::monostate) const { return nullptr; }
    template <class V>
    Json operator()(const V& v) const { return Json(v); }
};

}  // namespace

std::string EventValue::ToText() const { return std::visit(TextOf{}, v_); }

Json EventValue::ToJson() const { return std::visit(JsonOf{}, v_); }

// Goes through Set, so a repeated key keeps its first position but takes its last value.
EventParams::EventParams(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

bool EventParams::Add(std::string key, EventValue value) {
    if (Find(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
}

void EventParams::Set(const std::string& key, EventValue value) {
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

const EventValue* EventParams::Find(const std::string& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

Json EventParams::ToJson() const {
    Json j = Json::object();
    for (const auto& [k, v] : entries_) j[k] = v.ToJson();
    return j;
}
