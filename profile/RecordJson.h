#pragma once
// Stored form of plain records. A record lists its fields once, in declaration order (base class
// first), through a static Visit(self, visitor); the writer and the reader below walk that list, so
// the written order and the members read back can never drift apart.
//
// Reading is strict about types: a member of the wrong JSON type (or a number that is not whole or
// does not fit an int) makes the whole text unreadable, with the member's path in the error. A null member, or
// one that is absent, keeps the value of a freshly constructed record.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Json.h"

namespace recordjson {

class Writer {
public:
    explicit Writer(Json& out) : out_(out) { out_ = Json::object(); }

    void operator()(const char* name, const std::string& v) { out_[name] = v; }
    void operator()(const char* name, int v) { out_[name] = v; }
    void operator()(const char* name, bool v) { out_[name] = v; }
    void operator()(const char* name, const std::vector<std::string>& v) { out_[name] = v; }
    void operator()(const char* name, const std::vector<int>& v) { out_[name] = v; }
    template <class R>
    void operator()(const char* name, const std::vector<R>& list) {
        Json arr = Json::array();
        for (const R& item : list) arr.push_back(Write(item));
        out_[name] = std::move(arr);
    }
    template <class R>
    void operator()(const char* name, const R& nested) { out_[name] = Write(nested); }

    template <class R>
    static Json Write(const R& record) {
        Json j;
        Writer w(j);
        R::Visit(record, w);
        return j;
    }

private:
    Json& out_;
};

class Reader {
public:
    Reader(const Json& in, std::string path) : in_(in), path_(std::move(path)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void operator()(const char* name, std::string& v) {
        if (auto* j = Member(name)) {
            if (j->is_string()) v = j->get<std::string>();
            else Fail(name, "a text");
        }
    }
    void operator()(const char* name, int& v) {
        if (auto* j = Member(name)) ReadInt(*j, name, v);
    }
    void operator()(const char* name, bool& v) {
        if (auto* j = Member(name)) {
            if (j->is_boolean()) v = j->get<bool>();
            else Fail(name, "true or false");
        }
    }
    void operator()(const char* name, std::vector<std::string>& v) {
        const Json* j = Member(name);
        if (!j) return;
        if (!j->is_array()) return Fail(name, "an array of texts");
        std::vector<std::string> out;
        for (const Json& e : *j) {
            if (!e.is_string()) return Fail(name, "an array of texts");
            out.push_back(e.get<std::string>());
        }
        v = std::move(out);
    }
    void operator()(const char* name, std::vector<int>& v) {
        const Json* j = Member(name);
        if (!j) return;
        if (!j->is_array()) return Fail(name, "an array of numbers");
        std::vector<int> out;
        for (const Json& e : *j) {
            int n = 0;
            if (!ReadInt(e, name, n)) return;
            out.push_back(n);
        }
        v = std::move(out);
    }
    template <class R>
    void operator()(const char* name, std::vector<R>& list) {
        const Json* j = Member(name);
        if (!j) return;
        if (!j->is_array()) return Fail(name, "an array of objects");
        std::vector<R> out;
        for (size_t i = 0; i < j->size(); ++i) {
            R item{};
            if (!ReadNested((*j)[i], item, path_ + name + "[" + std::to_string(i) + "].")) return;
            out.push_back(std::move(item));
        }
        list = std::move(out);
    }
    template <class R>
    void operator()(const char* name, R& nested) {
        if (const Json* j = Member(name)) {
            R fresh{};
            if (ReadNested(*j, fresh, path_ + name + ".")) nested = std::move(fresh);
        }
    }

    // Fills `record` (already holding its defaults) from the object `in`; false with error() set
    // when `in` is not an object or a member has the wrong type.
    template <class R>
    static bool Read(const Json& in, R& record, std::string& error) {
        Reader r(in, "");
        if (!in.is_object()) {
            error = "expected a JSON object";
            return false;
        }
        R::Visit(record, r);
        error = r.error_;
        return r.ok();
    }

private:
    template <class R>
    bool ReadNested(const Json& in, R& record, std::string path) {
        if (!ok()) return false;
        if (!in.is_object()) {
            error_ = path.substr(0, path.size() - 1) + ": expected an object";
            return false;
        }
        Reader r(in, std::move(path));
        R::Visit(record, r);
        if (!r.ok()) error_ = r.error_;
        return r.ok();
    }

    const Json* Member(const char* name) const {
        if (!ok()) return nullptr;
        auto it = in_.find(name);
        if (it == in_.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // A whole float (55.0, as other writers store numbers) reads as that int; fractions do not.
    bool ReadInt(const Json& j, const char* name, int& v) {
        std::optional<int> n;
        if (j.is_number_integer()) {
            n = AsInt(j);
        } else if (j.is_number_float()) {
            const double d = j.get<double>();
            if (!std::isfinite(d) || d != std::floor(d)) {
                Fail(name, "a whole number");
                return false;
            }
            if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) n = static_cast<int>(d);
        } else {
            Fail(name, "a whole number");
            return false;
        }
        if (!n) {
            Fail(name, "a number that fits an int");
            return false;
        }
        v = *n;
        return true;
    }

    void Fail(const char* name, const char* expected) {
        if (ok()) error_ = path_ + name + ": expected " + expected;
    }

    const Json& in_;
    std::string path_;
    std::string error_;
};

// The record as compact JSON text (invalid UTF-8 in a text is replaced, never thrown on).
template <class R>
std::string ToText(const R& record) {
    return DumpJson(Writer::Write(record));
}

// A new R from `text`; members absent from the text keep a new R's values. Nothing when the text
// is not JSON, not an object or has a member of the wrong type (reason in *error).
template <class R>
std::unique_ptr<R> FromText(std::string_view text, std::string* error = nullptr) {
    std::string why;
    std::optional<Json> j = ParseJson(text, &why);
    auto record = std::make_unique<R>();
    if (!j) why = "not valid JSON: " + why;
    else Reader::Read(*j, *record, why);
    if (!why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    return record;
}

}  // namespace recordjson
