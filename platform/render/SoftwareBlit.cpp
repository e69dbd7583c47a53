#include "platform/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Rounds down. The largest input, 65025, gives 65280 >> 8 = 255, and no intermediate sum exceeds
// 16 bits, which Div255x8 depends on.
inline uint32_t Div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }  // exact for v <= 255 * 255

struct Mod {
    uint32_t r, g, b, a;
    bool tinted;  // anything but opaque white
    explicit Mod(uint32_t rgba)
        : r(rgba >> 24), g((rgba >> 16) & 0xff), b((rgba >> 8) & 0xff), a(rgba & 0xff), tinted(rgba != 0xffffffffu) {}
};

// One pixel, straight alpha: the source modulated, then over the destination (which stays opaque).
inline uint32_t BlendPixel(uint32_t s, uint32_t d, const Mod& m, bool blend) {
    uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff, sa = s >> 24;
    if (m.tinted) {
        sr = Div255(sr * m.r);
        sg = Div255(sg * m.g);
        sb = Div255(sb * m.b);
        sa = Div255(sa * m.a);
    }
    if (!blend) return 0xff000000u | sr << 16 | sg << 8 | sb;
    const uint32_t na = 255 - sa;
    const uint32_t r = Div255(sr * sa + ((d >> 16) & 0xff) * na);
    const uint32_t g = Div255(sg * sa + ((d >> 8) & 0xff) * na);
    const uint32_t b = Div255(sb * sa + (d & 0xff) * na);
    return 0xff000000u | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
inline __m128i Div255x8(__m128i v) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}
inline __m128i AlphaOf(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// Two pixels in 16-bit lanes (B G R A each).
inline __m128i Blend2(__m128i s, __m128i d, __m128i mod, bool tinted, bool blend) {
    if (tinted) s = Div255x8(_mm_mullo_epi16(s, mod));
    if (!blend) return s;
    const __m128i a = AlphaOf(s), na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
}
#endif

#if defined(__SSE2__)
// Four source pixels over dst[0..3], as BlendPixel does each.
template <bool blend>
struct Blend4 {
    __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u)), mod;
    const Mod& m;
    explicit Blend4(const Mod& m)
        : mod(_mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                            static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                            static_cast<short>(m.g), static_cast<short>(m.b))),
          m(m) {}
    void operator()(__m128i s, uint32_t* dst) const {
        if constexpr (blend) {
            // Whole groups of transparent or (untinted) solid pixels are common: skip the maths.
            const __m128i alpha = _mm_and_si128(s, alphaMask);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) return;
            if (!m.tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
                return;
            }
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        const __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, m.tinted, blend);
        const __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, m.tinted, blend);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask));
    }
};
#endif

void Row(const uint32_t* src, uint32_t* dst, int n, const Mod& m, bool blend) {
    int x = 0;
    if (!blend && !m.tinted) {
        for (; x < n; ++x) dst[x] = src[x] | 0xff000000u;
        return;
    }
#if defined(__SSE2__)
    auto groups = [&](const auto& four) {
        for (; x + 4 <= n; x += 4) four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), dst + x);
    };
    if (blend) groups(Blend4<true>(m));
    else groups(Blend4<false>(m));
#endif
    for (; x < n; ++x) dst[x] = BlendPixel(src[x], dst[x], m, blend);
}

// One source axis of a turned copy along an output row: the position moves `step` a column
// (32.32 fixed point) and must stay within [0, most].
struct Axis {
    int64_t step, most;
    double inverse;  // 1 / step
    Axis(int64_t step, int64_t most) : step(step), most(most), inverse(step ? 1.0 / static_cast<double>(step) : 0) {}

    // Narrows [first, last] to the columns x where p0 + x * step stays inside: estimated in
    // floating point, then settled exactly on the integers.
    bool Narrow(int64_t p0, int& first, int& last) const {
        auto inside = [&](int64_t x) {
            const int64_t p = p0 + x * step;
            return p >= 0 && p <= most;
        };
        if (step == 0) return inside(0);
        double a = -static_cast<double>(p0) * inverse, b = static_cast<double>(most - p0) * inverse;
        if (a > b) std::swap(a, b);
        int64_t lo = std::max<int64_t>(first, static_cast<int64_t>(std::clamp(a, -1e9, 1e9)));
        int64_t hi = std::min<int64_t>(last, static_cast<int64_t>(std::clamp(b, -1e9, 1e9)));
        while (lo > first && inside(lo - 1)) --lo;
        while (lo <= hi && !inside(lo)) ++lo;
        while (hi < last && inside(hi + 1)) ++hi;
        while (hi >= lo && !inside(hi)) --hi;
        if (lo > hi) return false;
        first = static_cast<int>(lo);
        last = static_cast<int>(hi);
        return true;
    }
};

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE; }

}  // namespace

void SoftwareBlit::Copy(const SDL_Surface* src, const SDL_Rect& s, SDL_Surface* dst, const SDL_Rect& d,
                        const SDL_Rect& clip, uint32_t modulation, bool blend) {
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) return;
    SDL_Rect bounds{0, 0, dst->w, dst->h}, area, out;
    if (!Intersect(bounds, clip, area) || !Intersect(area, d, out)) return;
    const Mod m(modulation);
    // An unblended copy goes on even at alpha 0, because it does not use alpha.
    if (m.a == 0 && blend) return;
    const auto* srcBase = static_cast<const uint8_t*>(src->pixels);
    auto* dstBase = static_cast<uint8_t*>(dst->pixels);
    const bool scaled = s.w != d.w || s.h != d.h;

    // Nearest source column of each destination column (16.16 fixed point, pixel centres), and
    // the row gathered from them, so scaled copies run the same row loop.
    thread_local std::vector<int> columns;
    thread_local std::vector<uint32_t> gathered;
    // Shrinking 4 columns to 2 gives a step of 2.0 and a half step of 1.0, so the targets read
    // source columns 1 and 3.
    const int64_t stepX = (static_cast<int64_t>(s.w) << 16) / d.w, stepY = (static_cast<int64_t>(s.h) << 16) / d.h;
    if (scaled) {
        columns.resize(static_cast<size_t>(out.w));
        gathered.resize(static_cast<size_t>(out.w));
        for (int i = 0; i < out.w; ++i) {
            // out.x - d.x is the number of columns clipped off on the left. Counting from d.x
            // keeps the image in place when part of it is hidden.
            const int64_t fx = static_cast<int64_t>(out.x - d.x + i) * stepX + stepX / 2;
            columns[i] = s.x + std::min(static_cast<int>(fx >> 16), s.w - 1);
        }
    }
    for (int y = 0; y < out.h; ++y) {
        int sy = s.y + out.y - d.y + y;
        if (scaled) {
            const int64_t fy = static_cast<int64_t>(out.y - d.y + y) * stepY + stepY / 2;
            sy = s.y + std::min(static_cast<int>(fy >> 16), s.h - 1);
        }
        // The pitch is in bytes and may exceed width * 4, so rows are found from a byte pointer.
        const auto* srow = reinterpret_cast<const uint32_t*>(srcBase + static_cast<size_t>(sy) * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(dstBase + static_cast<size_t>(out.y + y) * dst->pitch) + out.x;
        const uint32_t* sp = srow + s.x + (out.x - d.x);
        if (scaled) {
            for (int x = 0; x < out.w; ++x) gathered[x] = srow[columns[x]];
            sp = gathered.data();
        }
        Row(sp, drow, out.w, m, blend);
    }
}

void SoftwareBlit::CopyTurned(const SDL_Surface* src, const SDL_Rect& s, SDL_Surface* dst, const SDL_FRect& d,
                              const Turn& turn, const SDL_Rect& clip, uint32_t modulation) {
    if (s.w <= 0 || s.h <= 0 || !(d.w > 0) || !(d.h > 0)) return;
    const Mod m(modulation);
    if (m.a == 0) return;
    const double rad = turn.degrees * std::numbers::pi / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    const double cx = d.x + turn.pivotX, cy = d.y + turn.pivotY;

    // The output pixels the turned rectangle may touch: its four corners' bounds.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& [px, py] : {std::pair{d.x, d.y}, {d.x + d.w, d.y}, {d.x, d.y + d.h}, {d.x + d.w, d.y + d.h}}) {
        const double x = cx + (px - cx) * cs - (py - cy) * sn, y = cy + (px - cx) * sn + (py - cy) * cs;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                       static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
    SDL_Rect bounds{0, 0, dst->w, dst->h}, area, out;
    if (!Intersect(bounds, clip, area) || !Intersect(area, box, out)) return;

    // An output pixel's centre turned back about the pivot lands in the rectangle at (lx, ly);
    // scaled to the source (mirrored when asked) that is the pixel it shows. Along a row and from
    // row to row both move by constant steps: in 32.32 fixed point, so the run of each row that
    // lands inside the source is found exactly up front and only it is read and blended.
    const double kx = s.w / static_cast<double>(d.w), ky = s.h / static_cast<double>(d.h);
    const double mx = turn.flipX ? -1 : 1, my = turn.flipY ? -1 : 1;
    constexpr double kOne = 4294967296.0, kTie = 1.0 / (1 << 20);
    const int64_t du = std::llround(cs * kx * mx * kOne), dv = std::llround(-sn * ky * my * kOne);
    const Axis alongU(du, (static_cast<int64_t>(s.w) << 32) - 1), alongV(dv, (static_cast<int64_t>(s.h) << 32) - 1);
#if defined(__SSE2__)
    const Blend4<true> four(m);
#endif
    const int64_t srcPitch = src->pitch / 4;
    const uint32_t* srcPixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(s.y) * src->pitch) + s.x;
    auto* dstBase = static_cast<uint8_t*>(dst->pixels);
    // The box's first pixel in floating point, a hair past the exact position: a pixel centre
    // that lands exactly on a source pixel's edge (common when scaling by whole ratios) takes that
    // pixel whatever the rounding. Every other pixel is whole steps from it, so what a pixel shows
    // does not depend on the clip.
    const double X = box.x + 0.5 - cx, Y = box.y + 0.5 - cy;
    const double lx = cx + X * cs + Y * sn - d.x, ly = cy - X * sn + Y * cs - d.y;
    const double u = turn.flipX ? s.w - lx * kx : lx * kx, v = turn.flipY ? s.h - ly * ky : ly * ky;
    // A start that far outside the source is a huge turn's clipped corner: nothing to draw.
    if (!(std::fabs(u) < 1e6) || !(std::fabs(v) < 1e6)) return;
    const int64_t rowDu = std::llround(sn * kx * mx * kOne), rowDv = std::llround(cs * ky * my * kOne);
    const int64_t skipX = out.x - box.x, skipY = out.y - box.y;
    int64_t rowU = static_cast<int64_t>(std::floor((u + kTie) * kOne)) + skipX * du + skipY * rowDu;
    int64_t rowV = static_cast<int64_t>(std::floor((v + kTie) * kOne)) + skipX * dv + skipY * rowDv;
    for (int y = 0; y < out.h; ++y, rowU += rowDu, rowV += rowDv) {
        const int64_t u0 = rowU, v0 = rowV;
        int first = 0, last = out.w - 1;  // the columns inside, both ends included
        if (!alongU.Narrow(u0, first, last) || !alongV.Narrow(v0, first, last)) continue;
        int64_t U = u0 + first * du, V = v0 + first * dv;
        auto* drow = reinterpret_cast<uint32_t*>(dstBase + static_cast<size_t>(out.y + y) * dst->pitch) + out.x;
        auto at = [&] {
            const uint32_t p = srcPixels[(V >> 32) * srcPitch + (U >> 32)];
            U += du;
            V += dv;
            return p;
        };
        int x = first;
#if defined(__SSE2__)
        // Four at a time, blended as they are read.
        for (; x + 3 <= last; x += 4) {
            const uint32_t p0 = at(), p1 = at(), p2 = at(), p3 = at();
            four(_mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1), static_cast<int>(p0)),
                 drow + x);
        }
#endif
        for (; x <= last; ++x) drow[x] = BlendPixel(at(), drow[x], m, true);
    }
}

void SoftwareBlit::Fill(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, uint32_t rgba) {
    SDL_Rect bounds{0, 0, dst->w, dst->h}, area, out;
    if (!Intersect(bounds, clip, area) || !Intersect(area, rect, out)) return;
    const uint32_t a = rgba & 0xff;
    if (a == 0) return;
    // Moves alpha to the front: 0x11223380 becomes 0x80112233.
    const uint32_t argb = a << 24 | rgba >> 8;
    auto* base = static_cast<uint8_t*>(dst->pixels);
    thread_local std::vector<uint32_t> colour;
    // One row of the colour is built once and blended onto each target row. Its pixels already
    // carry the alpha, so the modulation stays plain white; applying alpha there too would count
    // it twice.
    if (a != 255) colour.assign(static_cast<size_t>(out.w), argb);
    const Mod plain(0xffffffffu);
    for (int y = 0; y < out.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(out.y + y) * dst->pitch) + out.x;
        if (a == 255) std::fill(row, row + out.w, 0xff000000u | argb);
        else Row(colour.data(), row, out.w, plain, true);
    }
}
