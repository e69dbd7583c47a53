#pragma once
// TinyReader: the one delimited-text table reader of the game. The first line names the columns;
// every later line fills one record of type T, cell by cell, through the column table that T
// publishes (a TinyTable<T> specialisation listing its fields by hand; there is no reflection).
//
// The format is deliberately tiny: no quoting (a quote is an ordinary character and a separator
// always splits), only the line feed ends a row, cells are trimmed (so CR-LF files read the same),
// bad cells are skipped with a warning and never stop a load.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Math.h"

enum class TinyKind { Text, Int, Float, Bool, Vector3, Enum, IntList, TextList, Other };

// The enumerator names and values of one enumeration, for enum cells.
struct TinyEnum {
    std::string typeName;
    std::vector<std::pair<std::string, int>> values;
};

// One fillable field of a record type.
template <class T>
struct TinyField {
    std::string name;     // primary column name
    std::string altName;  // alternative column name (empty: none)
    TinyKind kind = TinyKind::Other;
    std::string typeName;  // shown in "Unsupported type: " warnings

    std::string T::*text = nullptr;
    int T::*integer = nullptr;
    float T::*real = nullptr;
    bool T::*boolean = nullptr;
    Vec3 T::*vector = nullptr;
    std::vector<int> T::*ints = nullptr;
    std::vector<std::string> T::*texts = nullptr;
    const TinyEnum* enumeration = nullptr;
    std::function<void(T&, int)> setEnum;

    TinyField& Alt(std::string alt) { altName = std::move(alt); return *this; }

    static TinyField Text(std::string n, std::string T::*m) { auto f = Make(n, TinyKind::Text, "string"); f.text = m; return f; }
    static TinyField Int(std::string n, int T::*m) { auto f = Make(n, TinyKind::Int, "int"); f.integer = m; return f; }
    static TinyField Float(std::string n, float T::*m) { auto f = Make(n, TinyKind::Float, "float"); f.real = m; return f; }
    static TinyField Bool(std::string n, bool T::*m) { auto f = Make(n, TinyKind::Bool, "bool"); f.boolean = m; return f; }
    static TinyField Vector(std::string n, Vec3 T::*m) { auto f = Make(n, TinyKind::Vector3, "Vector3"); f.vector = m; return f; }
    static TinyField IntList(std::string n, std::vector<int> T::*m) { auto f = Make(n, TinyKind::IntList, "List<int>"); f.ints = m; return f; }
    static TinyField TextList(std::string n, std::vector<std::string> T::*m) {
        auto f = Make(n, TinyKind::TextList, "List<string>");
        f.texts = m;
        return f;
    }
    template <class E, class C>
    static TinyField Enum(std::string n, E C::*m, const TinyEnum& info) {
        static_assert(std::is_base_of_v<C, T>);
        auto f = Make(n, TinyKind::Enum, info.typeName);
        f.enumeration = &info;
        f.setEnum = [m](T& r, int v) { r.*m = static_cast<E>(v); };
        return f;
    }
    // A field text cannot fill (images, templates, lists of those): described so that a non-empty
    // cell warns instead of being silently ignored.
    static TinyField Other(std::string n, std::string type) { return Make(n, TinyKind::Other, std::move(type)); }

private:
    static TinyField Make(std::string n, TinyKind k, std::string type) {
        TinyField f;
        f.name = std::move(n);
        f.kind = k;
        f.typeName = std::move(type);
        return f;
    }
};

// Specialise for every record type the reader fills: static std::vector<TinyField<T>> Columns().
template <class T>
struct TinyTable;

// A line-by-line (key, value) reader over a text; see TinyReader::GetHorizontalData.
class TinyHorizontalData {
public:
    TinyHorizontalData(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}
    // Next pair; false at the end of the text.
    bool Next(std::pair<std::string, std::string>& out);

    struct iterator {
        TinyHorizontalData* owner = nullptr;
        std::pair<std::string, std::string> current;
        const std::pair<std::string, std::string>& operator*() const { return current; }
        iterator& operator++() { if (!owner->Next(current)) owner = nullptr; return *this; }
        bool operator==(const iterator& o) const { return owner == o.owner; }
    };
    iterator begin() {
        iterator it;
        it.owner = this;
        return ++it;
    }
    iterator end() { return {}; }

private:
    std::string_view text_;
    char delimiter_;
    size_t pos_ = 0;
};

using TinyValue = std::variant<std::string, int, float, bool, Vec3, std::vector<int>, std::vector<std::string>>;

class TinyReader {
public:
    static constexpr char EndLine = '\n';

    // Records in row order; nothing when the content is missing or empty.
    template <class T>
    static std::optional<std::vector<T>> Load(std::string_view content, char separator);
    // The column names of the header row as Load reads them (trimmed; empty cells dropped).
    static std::vector<std::string> Header(std::string_view content, char separator);

    template <class T>
    static void InitField(std::unordered_map<std::string, const TinyField<T>*>& byName,
                          std::unordered_map<std::string, const TinyField<T>*>& byAltName,
                          const std::vector<TinyField<T>>& fields);
    template <class T>
    static bool ParseField(T& record, const TinyField<T>& field, std::string_view text);
    template <class T>
    static bool VectorParse(T& record, const TinyField<T>& field, std::string_view text);

    // Text utilities outside the table path.
    static std::optional<TinyValue> GetValue(TinyKind kind, std::string_view text, const TinyEnum* enumeration = nullptr);
    static Vec3 GetVector3(std::string_view text);
    static TinyHorizontalData GetHorizontalData(std::string_view text, char delimiter) { return {text, delimiter}; }

    // Shared cell conversions (also used by the catalogue's range texts).
    static std::string_view Trim(std::string_view s);
    static std::optional<int> ParseInt(std::string_view s);
    static std::optional<float> ParseFloat(std::string_view s);
    static std::optional<int> ParseEnum(std::string_view s, const TinyEnum& info);
    static bool SplitVector(std::string_view s, Vec3& out);
    static std::vector<int> SplitInts(std::string_view s);
    static std::vector<std::string> SplitTexts(std::string_view s);
};

template <class T>
void TinyReader::InitField(std::unordered_map<std::string, const TinyField<T>*>& byName,
                           std::unordered_map<std::string, const TinyField<T>*>& byAltName,
                           const std::vector<TinyField<T>>& fields) {
    for (const TinyField<T>& f : fields) {
        byName.insert_or_assign(std::string(Trim(f.name)), &f);
        if (!f.altName.empty()) byAltName.insert_or_assign(std::string(Trim(f.altName)), &f);
    }
}

template <class T>
bool TinyReader::VectorParse(T& record, const TinyField<T>& field, std::string_view text) {
    Vec3 v;
    if (!field.vector || !SplitVector(text, v)) return false;
    record.*field.vector = v;
    return true;
}

template <class T>
bool TinyReader::ParseField(T& record, const TinyField<T>& field, std::string_view text) {
    if (field.kind == TinyKind::Text && field.text) {
        record.*field.text = std::string(text);
        return true;
    }
    if (text.empty()) return false;
    switch (field.kind) {
        case TinyKind::Int:
            if (auto v = ParseInt(text)) { record.*field.integer = *v; return true; }
            Debug::LogWarning(std::string("Parse int fail: val ").append(text));
            return false;
        case TinyKind::Float:
            if (auto v = ParseFloat(text)) { record.*field.real = *v; return true; }
            Debug::LogWarning(std::string("Parse float fail: val ").append(text));
            return false;
        case TinyKind::Bool:
            if (text.size() == 1) { record.*field.boolean = text[0] == '1'; return true; }
            break;  // a longer text is not a boolean cell
        case TinyKind::Vector3:
            return VectorParse(record, field, text);
        case TinyKind::Enum:
            if (auto v = ParseEnum(text, *field.enumeration)) { field.setEnum(record, *v); return true; }
            return false;
        case TinyKind::IntList:
            record.*field.ints = SplitInts(text);
            return true;
        case TinyKind::TextList:
            record.*field.texts = SplitTexts(text);
            return true;
        default:
            break;
    }
    Debug::LogWarning("Unsupported type: " + field.typeName);
    return false;
}

template <class T>
std::optional<std::vector<T>> TinyReader::Load(std::string_view content, char separator) {
    if (content.empty()) return std::nullopt;

    const std::vector<TinyField<T>> fields = TinyTable<T>::Columns();
    std::unordered_map<std::string, const TinyField<T>*> byName, byAltName;
    InitField(byName, byAltName, fields);

    // The per-row log text is only built when someone can read it: loads of big sheets stay cheap.
    const bool logging = Debug::IsEnabled();
    std::vector<T> result;
    std::vector<std::string> columns;
    std::vector<const TinyField<T>*> columnFields;  // resolved once the header row has ended
    std::string rowLog;
    int row = 0;
    size_t column = 0;
    T record{};

    const size_t n = content.size();
    size_t cellStart = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = content[i];
        const bool last = i + 1 == n;
        const bool breaker = c == separator || c == EndLine;
        if (!breaker && !last) continue;
        // The cell is content[cellStart, end): the breaking character is not part of it.
        const size_t end = breaker ? i : i + 1;
        const std::string_view cell = Trim(content.substr(cellStart, end - cellStart));
        cellStart = i + 1;

        if (row == 0) {
            if (!cell.empty()) columns.emplace_back(cell);
        } else if (column < columns.size()) {
            if (logging) rowLog.append(columns[column]).append(": ").append(cell).append(" - ");
            if (const TinyField<T>* f = columnFields[column]) ParseField(record, *f, cell);
            ++column;
        } else {
            Debug::LogWarning("Songthing wrong, value out of attribute range");
        }

        if (c == EndLine || last) {
            if (row != 0) result.push_back(std::move(record));
            if (logging) Debug::Log("line[" + std::to_string(row) + "]: " + rowLog);
            if (last) break;
            if (row == 0) {
                columnFields.reserve(columns.size());
                for (const std::string& name : columns) {
                    const TinyField<T>* f = nullptr;
                    if (auto it = byName.find(name); it != byName.end()) f = it->second;
                    else if (auto alt = byAltName.find(name); alt != byAltName.end()) f = alt->second;
                    columnFields.push_back(f);
                }
            }
            rowLog.clear();
            ++row;
            record = T{};
            column = 0;
        }
    }
    return result;
}
