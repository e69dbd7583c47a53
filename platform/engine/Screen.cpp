/*
 * Keeps the screen size and an optional cut-out in one function-local static. The cut-out is
 * stored as given and fitted to the current size at each read.
 */
#include "platform/engine/Screen.h"

#include <algorithm>

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeArea;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

Rect Screen::safeArea() {
    const ScreenState& s = State();
    const Rect full{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    if (!s.safeArea) return full;
    // Keep a cut-out inside the screen whatever the window did since it was set.
    Rect r = *s.safeArea;
    r.x = std::clamp(r.x, 0.f, full.width);
    r.y = std::clamp(r.y, 0.f, full.height);
    // The limit uses the x just clamped: on a 1080 wide screen, x 100 with width 1080 gives 980.
    r.width = std::clamp(r.width, 0.f, full.width - r.x);
    r.height = std::clamp(r.height, 0.f, full.height - r.y);
    return r;
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

void Screen::SetSafeArea(std::optional<Rect> area) { State().safeArea = area; }
