#pragma once
// One frame's draw calls, written field by field into a byte buffer so two frames compare with
// one memcmp: the window's compositor redraws only when the list differs from the last one it
// drew. Read back with Next(); the string views of a command point into the list.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

class DrawList {
public:
    enum class Op : uint8_t { Begin, Sprite, Fill, Text, TextRun, Clip, ResetClip, Stamp };
    struct Command {
        Op op = Op::Begin;
        SpriteDraw sprite;
        TextDraw text;
        TextRunDraw run;
        Rect rect;
        Color color;
        uint64_t stamp = 0;
    };

    void Clear() { bytes_.clear(); }
    bool empty() const { return bytes_.empty(); }
    bool operator==(const DrawList& o) const { return bytes_ == o.bytes_; }
    void swap(DrawList& o) { bytes_.swap(o.bytes_); }

    void Begin(Color background);
    void Sprite(const SpriteDraw& d);
    void Fill(const Rect& r, Color c);
    void Text(const TextDraw& d);
    void TextRun(const TextRunDraw& d);
    void Clip(const Rect& r);
    void ResetClip();
    // Anything else the picture depends on (output size, art that arrived since).
    void Stamp(uint64_t value);

    // Reads the command at `at` and moves past it; false at the end.
    bool Next(size_t& at, Command& out) const;
    // The bytes [from, to) of this list are those [otherFrom, otherTo) of `other`.
    bool SameBytes(size_t from, size_t to, const DrawList& other, size_t otherFrom, size_t otherTo) const {
        return to - from == otherTo - otherFrom &&
               std::equal(bytes_.begin() + static_cast<std::ptrdiff_t>(from), bytes_.begin() + static_cast<std::ptrdiff_t>(to),
                          other.bytes_.begin() + static_cast<std::ptrdiff_t>(otherFrom));
    }

private:
    template <class T>
    void Put(const T& v);
    void PutText(std::string_view s);
    template <class T>
    T Get(size_t& at) const;
    std::string_view GetText(size_t& at) const;

    std::vector<uint8_t> bytes_;
};
