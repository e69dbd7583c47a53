#pragma once
// Screen size and safe area in screen points (origin bottom-left, as the canvas reads it). A
// point is a unit of the 1080x1920 design canvas; the screen is that canvas grown to the
// output's shape, from 9:16 up to 9:21 (taller: 1080 wide) and 3:4 (wider: 1920 high), and
// centred on it. Outside that range the rest is letterboxed. The renderer sets the shape from
// its output every frame; headless runs without one keep 1080x1920 unless --screen says
// otherwise; the driver may set a cut-out.
#include <optional>

#include "platform/engine/Math.h"

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr Vec2 kDesignSize{1080, 1920};
    // Width over height beyond which the screen stops growing.
    static constexpr float kTallestAspect = 9.f / 21.f;
    static constexpr float kWidestAspect = 3.f / 4.f;

    static int width();
    static int height();
    static Vec2 size();
    // The full screen unless a cut-out was set.
    static Rect safeArea();
    // Where the design canvas's bottom-left corner lies on the screen (0, 0 at 9:16).
    static Vec2 designOrigin();

    // The screen, in points, that an output of `pixels` shows (the shape clamped to the range).
    static Vec2 PointsFor(Vec2 pixels);
    // The screen takes the shape of an output of `pixels`.
    static void SetShape(Vec2 pixels);
    static void SetSize(int width, int height);
    static void SetSafeArea(std::optional<Rect> area);

    // SleepTimeout::NeverSleep keeps the display awake while the game runs.
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};
