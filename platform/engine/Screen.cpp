/*
 * Keeps the screen size in points and an optional cut-out, and answers layout queries from them.
 * SetShape turns an output's pixel size into points through PointsFor, which limits the shape,
 * while SetSize stores the given size with no shape limit.
 */
#include "platform/engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace {
struct ScreenState {
    Vec2 size = Screen::kDesignSize;
    std::optional<Rect> safeArea;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return static_cast<int>(std::lround(State().size.x)); }
int Screen::height() { return static_cast<int>(std::lround(State().size.y)); }
Vec2 Screen::size() { return State().size; }

Vec2 Screen::designOrigin() {
    const Vec2 s = State().size;
    return {(s.x - kDesignSize.x) * 0.5f, (s.y - kDesignSize.y) * 0.5f};
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    const Rect full{0, 0, s.size.x, s.size.y};
    if (!s.safeArea) return full;
    // Keep a cut-out inside the screen whatever the window did since it was set.
    Rect r = *s.safeArea;
    // The corner is clamped first so the room left for width and height below cannot be negative.
    r.x = std::clamp(r.x, 0.f, full.width);
    r.y = std::clamp(r.y, 0.f, full.height);
    r.width = std::clamp(r.width, 0.f, full.width - r.x);
    r.height = std::clamp(r.height, 0.f, full.height - r.y);
    return r;
}

Vec2 Screen::PointsFor(Vec2 pixels) {
    // Written as a negated test so that NaN, as well as zero and negative sizes, gives the design
    // size.
    if (!(pixels.x > 0 && pixels.y > 0)) return kDesignSize;
    const float design = kDesignSize.x / kDesignSize.y;
    const float aspect = pixels.x / pixels.y;
    // Exactly the design canvas at its own shape, whatever rounding the output's size had.
    if (std::fabs(aspect - design) < 1e-4f) return kDesignSize;
    // Narrower than the design: width stays 1080 and height grows. 1080x2400 pixels gives
    // 1080x2400 points, while 1000x3000 is beyond the limit and gives 1080x2520.
    if (aspect < design) {
        const float tall = aspect < kTallestAspect ? 1 / kTallestAspect : pixels.y / pixels.x;
        return {kDesignSize.x, kDesignSize.x * tall};
    }
    // Wider than the design: height stays 1920, so a 1920x1080 output is held at 3:4 and gives
    // 1440x1920.
    const float wide = aspect > kWidestAspect ? kWidestAspect : aspect;
    return {kDesignSize.y * wide, kDesignSize.y};
}

void Screen::SetShape(Vec2 pixels) { State().size = PointsFor(pixels); }

void Screen::SetSize(int width, int height) {
    State().size = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

void Screen::SetSafeArea(std::optional<Rect> area) { State().safeArea = area; }
