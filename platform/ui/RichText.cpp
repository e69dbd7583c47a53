/*
 * Turns marked-up text into lines of styled runs in one left-to-right scan. Parse gathers plain
 * characters in a pending buffer and, with markup on, hands each '<' to ReadTag, which classifies
 * the tag and resolves its colour from hex digits or the name table. Recognised tags change a
 * colour stack and a bold counter, and the buffer is flushed before each change so that text keeps
 * the look it was read under. Strip goes through the same scan, so it removes just the tags that
 * Parse acts on.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace RichText {
namespace {

struct Named {
    std::string_view name;
    unsigned rgba;
};
// Values are packed as 0xRRGGBBAA. Names must be written in lower case here, since NamedColor
// lowers only the caller's spelling before comparing.
constexpr Named kNamed[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},     {"yellow", 0xffff00ff},
};

// Takes the digits without the '#', exactly six or eight of them; `out` is written only on
// success.
bool ParseHex(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v = 0;
    for (char ch : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                                                                                       : std::tolower(ch) - 'a' + 10);
    }
    // Six digits carry no alpha, so an opaque one is appended: "ff8000" becomes 0xff8000ff.
    if (hex.size() == 6) v = (v << 8) | 0xff;
    out = Color::FromRGBA(v);
    return true;
}

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose };

// Reads a tag at text[i] == '<'; sets `len` to the tag's length.
TagKind ReadTag(std::string_view text, size_t i, size_t& len, Color& color) {
    // The nearest '>' ends the tag. In "<<b>" the first '<' gives the unknown tag "<b" and stays
    // text, then the scan reaches the second '<' and finds bold.
    size_t end = text.find('>', i);
    if (end == std::string_view::npos) return TagKind::None;
    std::string_view tag = text.substr(i + 1, end - i - 1);
    len = end - i + 1;
    if (tag == "/color") return TagKind::ColorClose;
    if (tag == "b") return TagKind::BoldOpen;
    if (tag == "/b") return TagKind::BoldClose;
    if (tag.starts_with("color=")) {
        std::string_view v = tag.substr(6);
        // Quotes go only as a matching pair; the size test keeps a lone quote from counting as
        // both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        if (!v.empty() && v.front() == '#') return ParseHex(v.substr(1), color) ? TagKind::ColorOpen : TagKind::None;
        return NamedColor(v, color) ? TagKind::ColorOpen : TagKind::None;
    }
    return TagKind::None;
}

}  // namespace

bool NamedColor(std::string_view name, Color& out) {
    // Equal lengths are required first, which also keeps the index k inside both strings. `out` is
    // untouched when nothing matches.
    for (auto& n : kNamed)
        if (n.name.size() == name.size()) {
            bool eq = true;
            for (size_t k = 0; k < name.size() && eq; ++k)
                eq = std::tolower(static_cast<unsigned char>(name[k])) == n.name[k];
            if (eq) {
                out = Color::FromRGBA(n.rgba);
                return true;
            }
        }
    return false;
}

std::vector<Line> Parse(std::string_view text, Color base, FontStyle baseStyle, bool markup) {
    // Starting with one line means empty text still gives one empty line, and "a\n" gives two.
    std::vector<Line> lines(1);
    // The base colour stays at the bottom of the stack, because closing tags pop only above it;
    // colors.back() therefore always exists.
    std::vector<Color> colors{base};
    int boldDepth = 0;
    std::string pending;
    auto current = [&]() {
        Color c = colors.back();
        // The stack holds tag colours unmultiplied, so nesting applies the base alpha just once:
        // base 0.5 with a tag alpha of 0.5 gives 0.25.
        if (colors.size() > 1) c.a *= base.a;
        return Run{{}, c, boldDepth > 0 ? FontStyle::Bold : baseStyle};
    };
    auto flush = [&]() {
        if (pending.empty()) return;
        Run r = current();
        r.text = std::move(pending);
        pending.clear();
        Line& line = lines.back();
        // Neighbours with the same look are merged, so "a<b></b>b" ends up as the single run "ab".
        if (!line.empty() && line.back().color == r.color && line.back().style == r.style)
            line.back().text += r.text;
        else
            line.push_back(std::move(r));
    };
    for (size_t i = 0; i < text.size();) {
        char ch = text[i];
        if (ch == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (markup && ch == '<') {
            size_t len = 0;
            Color c;
            TagKind kind = ReadTag(text, i, len, c);
            bool used = true;
            switch (kind) {
            case TagKind::ColorOpen: flush(); colors.push_back(c); break;
            case TagKind::ColorClose:
                if (colors.size() > 1) { flush(); colors.pop_back(); } else used = false;
                break;
            case TagKind::BoldOpen: flush(); ++boldDepth; break;
            case TagKind::BoldClose:
                if (boldDepth > 0) { flush(); --boldDepth; } else used = false;
                break;
            case TagKind::None: used = false; break;
            }
            if (used) {
                i += len;
                continue;
            }
        }
        // For a rejected tag just the '<' is added, and the scan goes on inside it as ordinary
        // text.
        pending += ch;
        ++i;
    }
    flush();
    return lines;
}

std::string Strip(std::string_view text) {
    std::string out;
    for (auto& line : Parse(text, Color::white(), FontStyle::Regular)) {
        for (auto& run : line) out += run.text;
        out += '\n';
    }
    // Parse returns at least one line and each added a newline, so exactly one is surplus:
    // "a\nb\n" becomes "a\nb".
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace RichText
