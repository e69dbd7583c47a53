/*
 * Appends draw calls to one byte buffer and decodes them again. Each command is an op byte
 * followed by its fields in a fixed order, with no index and no padding, so a reader has to start
 * at offset 0 and step through with Next(). The walkers name the fields once; the lambda handed to
 * them decides whether a field is appended or filled in. Calls with identical field values in the
 * same order give identical bytes, which the comparison of whole lists rests on.
 */
#include "platform/render/DrawList.h"

#include <cstring>
#include <type_traits>

template <class T>
void DrawList::Put(const T& v) {
    // Padding bytes have no defined value, so a padded struct could make two equal frames compare
    // as different; such types must go in field by field.
    static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>);
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    std::memcpy(bytes_.data() + at, &v, sizeof(T));
}

// Floats have no unique representation as far as the trait goes; their bits do.
template <>
void DrawList::Put<float>(const float& v) {
    // Comparing bits means 0.0 and -0.0 count as different, which at worst reports a change where
    // none is visible.
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put(bits);
}

void DrawList::PutText(std::string_view s) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    Put(static_cast<uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

template <class T>
T DrawList::Get(size_t& at) const {
    T v;
    // Values lie unaligned behind one-byte ops and texts of any length, so they are copied out,
    // not read through a cast pointer.
    std::memcpy(&v, bytes_.data() + at, sizeof(T));
    at += sizeof(T);
    return v;
}

std::string_view DrawList::GetText(size_t& at) const {
    const auto n = Get<uint32_t>(at);
    // The view points into bytes_ and is good only until the buffer is next written to or cleared.
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + at), n);
    at += n;
    return s;
}

namespace {
// Field lists shared by writing and reading, so the two cannot drift apart.
template <class F>
void Fields(Vec2& v, F&& f) { f(v.x), f(v.y); }
template <class F>
void Fields(Rect& r, F&& f) { f(r.x), f(r.y), f(r.width), f(r.height); }
template <class F>
void Fields(Color& c, F&& f) { f(c.r), f(c.g), f(c.b), f(c.a); }
}  // namespace

namespace {
// The order here is the stored format. A field left out of a walker is neither stored nor
// compared, so a change in it alone would go unnoticed.
template <class F>
void WalkSprite(SpriteDraw& d, F&& f) {
    f(d.sprite);
    Fields(d.center, f);
    Fields(d.size, f);
    f(d.rotation), f(d.flipX), f(d.flipY);
    Fields(d.uv, f);
    Fields(d.color, f);
    f(d.sliced), f(d.border.left), f(d.border.top), f(d.border.right), f(d.border.bottom), f(d.borderScale);
}
template <class F>
void WalkText(TextDraw& d, F&& f) {
    f(d.text), f(d.style), f(d.fontSize);
    Fields(d.color, f);
    Fields(d.box, f);
    f(d.align), f(d.valign), f(d.wrap), f(d.richText), f(d.lineSpacing);
}
template <class F>
void WalkRun(TextRunDraw& d, F&& f) {
    f(d.text), f(d.style), f(d.fontSize);
    Fields(d.origin, f);
    Fields(d.scale, f);
    f(d.rotation);
    Fields(d.color, f);
}
}  // namespace

// Writers take copies: the walkers are shared with reading, which fills the fields in place.
#define DRAWLIST_WRITER                                                      \
    [this](auto& field) {                                                    \
        using T = std::decay_t<decltype(field)>;                             \
        if constexpr (std::is_same_v<T, std::string_view>) PutText(field);   \
        else if constexpr (std::is_same_v<T, bool>) Put<uint8_t>(field);     \
        else Put<T>(field);                                                  \
    }
// Has to mirror the writer type by type: a bool takes one byte there, so one byte is read here.
#define DRAWLIST_READER                                                      \
    [this, &at](auto& field) {                                               \
        using T = std::decay_t<decltype(field)>;                             \
        if constexpr (std::is_same_v<T, std::string_view>) field = GetText(at); \
        else if constexpr (std::is_same_v<T, bool>) field = Get<uint8_t>(at) != 0; \
        else field = Get<T>(at);                                             \
    }

void DrawList::Begin(Color background) {
    Put(Op::Begin);
    Fields(background, DRAWLIST_WRITER);
}
void DrawList::Sprite(const SpriteDraw& d) {
    Put(Op::Sprite);
    SpriteDraw copy = d;
    WalkSprite(copy, DRAWLIST_WRITER);
}
void DrawList::Fill(const Rect& r, Color c) {
    Put(Op::Fill);
    Rect rect = r;
    Fields(rect, DRAWLIST_WRITER);
    Fields(c, DRAWLIST_WRITER);
}
void DrawList::Text(const TextDraw& d) {
    Put(Op::Text);
    TextDraw copy = d;
    WalkText(copy, DRAWLIST_WRITER);
}
void DrawList::TextRun(const TextRunDraw& d) {
    Put(Op::TextRun);
    TextRunDraw copy = d;
    WalkRun(copy, DRAWLIST_WRITER);
}
void DrawList::Clip(const Rect& r) {
    Put(Op::Clip);
    Rect rect = r;
    Fields(rect, DRAWLIST_WRITER);
}
void DrawList::ResetClip() { Put(Op::ResetClip); }
void DrawList::Stamp(uint64_t value) {
    Put(Op::Stamp);
    Put(value);
}

// Only the fields that belong to the op are filled; the rest of `out` keeps what an earlier
// command left. For a ResetClip followed by a Stamp, `at` goes from 0 to 1, then to 10 (one op
// byte and eight for the value).
bool DrawList::Next(size_t& at, Command& out) const {
    if (at >= bytes_.size()) return false;
    out.op = Get<Op>(at);
    switch (out.op) {
        case Op::Begin: Fields(out.color, DRAWLIST_READER); break;
        case Op::Sprite: WalkSprite(out.sprite, DRAWLIST_READER); break;
        case Op::Fill:
            Fields(out.rect, DRAWLIST_READER);
            Fields(out.color, DRAWLIST_READER);
            break;
        case Op::Text: WalkText(out.text, DRAWLIST_READER); break;
        case Op::TextRun: WalkRun(out.run, DRAWLIST_READER); break;
        case Op::Clip: Fields(out.rect, DRAWLIST_READER); break;
        case Op::ResetClip: break;
        case Op::Stamp: out.stamp = Get<uint64_t>(at); break;
    }
    return true;
}
