#pragma once
// The size of the first window: the largest 9:16 portrait window, no larger than the size asked
// for, within 90 % of the display's usable area (room for the title bar, the frame and the
// window manager's margins), so that nothing of the game starts off the screen.

#include <algorithm>

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// An exact 9:16 (whole multiples of 9x16 points); never below 9x16.
constexpr WindowSize FirstWindowSize(WindowSize wanted, WindowSize usable) {
    const int byWanted = std::min(wanted.width / 9, wanted.height / 16);
    const int byHeight = usable.height * 9 / 10 / 16;
    const int byWidth = usable.width * 9 / 10 / 9;
    const int k = std::max(1, std::min({byWanted, byHeight, byWidth}));
    return {9 * k, 16 * k};
}
