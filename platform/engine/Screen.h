#pragma once
// Screen size and safe area in pixels (origin bottom-left, as the canvas reads it). The desktop
// window sets the size; headless runs use the 1080×1920 canvas and the driver may set a cut-out.
#include <optional>

#include "platform/engine/Math.h"

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    // The full screen unless a cut-out was set.
    static Rect safeArea();

    static void SetSize(int width, int height);
    static void SetSafeArea(std::optional<Rect> area);

    // SleepTimeout::NeverSleep keeps the display awake while the game runs.
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};
