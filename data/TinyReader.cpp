/*
 * Converts cell text into numbers, enumerators, vectors and lists, and reads headers and key/value
 * lines. The Load and ParseField templates in the header rely on these converters. The number
 * parsers trim first and accept a text only if all of it is a number, while the comma-separated
 * forms share ForEachPiece. Only TinyHorizontalData keeps state, namely its position in the text.
 */
#include "data/TinyReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Plain comparisons do not depend on the locale and accept negative char values, for which
// std::isspace is undefined.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits at every comma; an empty text still gives one (empty) piece.
template <class F>
void ForEachPiece(std::string_view s, F&& f) {
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        f(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

// A leading '+' is accepted by the number parsers when a digit (or '.') follows.
std::string_view SkipPlus(std::string_view s) {
    // std::from_chars takes a minus sign but no plus. "+5" becomes "5", while "+-5" keeps its plus
    // and is rejected by the callers.
    if (s.size() > 1 && s[0] == '+' && (IsDigit(s[1]) || s[1] == '.')) s.remove_prefix(1);
    return s;
}
}  // namespace

// The result is a view into the same text and must not outlive it. A text of spaces alone gives an
// empty view.
std::string_view TinyReader::Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::optional<int> TinyReader::ParseInt(std::string_view s) {
    s = SkipPlus(Trim(s));
    if (s.empty() || s[0] == '+') return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check rejects trailing characters such as "12abc"; the error code covers texts
    // without digits and values too large for int.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> TinyReader::ParseFloat(std::string_view s) {
    s = SkipPlus(Trim(s));
    if (s.empty() || s[0] == '+') return std::nullopt;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Infinities and NaN would poison every speed and timing they reach.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Accepts a number or a comma-separated list of names whose values are combined with OR. With
// ShopUnlockTypeEnum, "Free,VideoAds" gives 0 | 1 = 1, but "VideoAds,Progression" gives 3, which
// is no enumerator, and so returns nothing.
std::optional<int> TinyReader::ParseEnum(std::string_view s, const TinyEnum& info) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    int value = 0;
    if (IsDigit(s[0]) || s[0] == '-' || s[0] == '+') {
        auto v = ParseInt(s);
        if (!v) return std::nullopt;
        value = *v;
    } else {
        bool ok = true;
        ForEachPiece(s, [&](std::string_view piece) {
            piece = Trim(piece);
            bool found = false;
            for (const auto& [name, v] : info.values)
                if (name == piece) { value |= v; found = true; break; }
            ok = ok && found;
        });
        if (!ok) return std::nullopt;
    }
    // Only defined enumerators are stored: a stray number must not become a phantom unlock type.
    for (const auto& entry : info.values)
        if (entry.second == value) return value;
    return std::nullopt;
}

// A component that does not parse counts as 0, so "1,x,3" gives (1, 0, 3). The number of pieces
// must be exactly three; otherwise out is left untouched.
bool TinyReader::SplitVector(std::string_view s, Vec3& out) {
    float parts[3] = {0, 0, 0};
    int count = 0;
    ForEachPiece(s, [&](std::string_view piece) {
        if (count < 3) parts[count] = ParseFloat(piece).value_or(0.f);
        // Counts past three while the guard above protects the array, so that "1,2,3,4" is refused
        // and not cut short.
        ++count;
    });
    if (count != 3) return false;
    out = {parts[0], parts[1], parts[2]};
    return true;
}

// Pieces that are not integers are dropped without a warning, so later values move up: "1,x,3"
// gives {1, 3}.
std::vector<int> TinyReader::SplitInts(std::string_view s) {
    std::vector<int> out;
    ForEachPiece(s, [&](std::string_view piece) {
        if (auto v = ParseInt(piece)) out.push_back(*v);
    });
    return out;
}

// Pieces are not trimmed: "a, b" gives "a" and " b". Empty ones are dropped.
std::vector<std::string> TinyReader::SplitTexts(std::string_view s) {
    std::vector<std::string> out;
    ForEachPiece(s, [&](std::string_view piece) {
        if (!piece.empty()) out.emplace_back(piece);
    });
    return out;
}

std::vector<std::string> TinyReader::Header(std::string_view content, char separator) {
    std::vector<std::string> names;
    const std::string_view header = content.substr(0, content.find(EndLine));
    size_t start = 0;
    while (start <= header.size()) {
        const size_t end = std::min(header.find(separator, start), header.size());
        if (const std::string_view name = Trim(header.substr(start, end - start)); !name.empty()) names.emplace_back(name);
        // With no separator left, end equals the header's size, so this step moves start beyond it
        // and ends the loop.
        start = end + 1;
    }
    return names;
}

Vec3 TinyReader::GetVector3(std::string_view text) {
    Vec3 v;
    return SplitVector(text, v) ? v : Vec3{};
}

// Unlike ParseField, which leaves the record's member alone on a bad number, this warns and
// returns 0. An empty text of any kind but Text yields a bool, so check which alternative is held
// before reading it.
std::optional<TinyValue> TinyReader::GetValue(TinyKind kind, std::string_view text, const TinyEnum* enumeration) {
    if (kind == TinyKind::Text) return TinyValue{std::string(text)};
    if (text.empty()) return TinyValue{false};
    switch (kind) {
        case TinyKind::Int:
            if (auto v = ParseInt(text)) return TinyValue{*v};
            Debug::LogWarning(std::string("Parse int fail: val ").append(text));
            return TinyValue{0};
        case TinyKind::Float:
            if (auto v = ParseFloat(text)) return TinyValue{*v};
            Debug::LogWarning(std::string("Parse float fail: val ").append(text));
            return TinyValue{0.f};
        case TinyKind::Bool:
            // Only one-character texts count: "1" is true, any other character false, and "true"
            // gives no value.
            if (text.size() == 1) return TinyValue{text[0] == '1'};
            return std::nullopt;
        case TinyKind::Vector3:
            return TinyValue{GetVector3(text)};
        case TinyKind::Enum:
            if (enumeration)
                if (auto v = ParseEnum(text, *enumeration)) return TinyValue{*v};
            return std::nullopt;
        case TinyKind::IntList:
            return TinyValue{SplitInts(text)};
        case TinyKind::TextList:
            return TinyValue{SplitTexts(text)};
        default:
            return std::nullopt;
    }
}

// Text before the first delimiter is the key and the rest the value, with further delimiters left
// out: "a=b=c" split at '=' gives "a" and "bc". A blank line yields an empty pair and does not end
// the reading.
bool TinyHorizontalData::Next(std::pair<std::string, std::string>& out) {
    if (pos_ >= text_.size()) return false;
    std::string key, value;
    bool afterDelimiter = false;
    for (size_t i = pos_; i < text_.size(); ++i) {
        const char c = text_[i];
        const bool last = i + 1 == text_.size();
        if (c == TinyReader::EndLine || last) {
            // The text may end without a line feed, so its last character still has to be added
            // before the pair is closed.
            if (c != TinyReader::EndLine && c != delimiter_) (afterDelimiter ? value : key).push_back(c);
            if (c == delimiter_) afterDelimiter = true;
            out = {std::string(TinyReader::Trim(key)), std::string(TinyReader::Trim(value))};
            pos_ = i + 1;
            return true;
        }
        if (c == delimiter_) afterDelimiter = true;
        else (afterDelimiter ? value : key).push_back(c);
    }
    return false;
}
