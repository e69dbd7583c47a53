#pragma once
// The desktop window's loop (see DesktopLoop.cpp). The entry point brings what a frame is (the
// engine frame with its statistics) and the statistics overlay's switch (F3).
#include <functional>

struct DesktopFrame {
    std::function<void()> run;          // one engine frame, which draws and presents
    std::function<void()> toggleStats;  // F3
};

// Runs until the window closes or the game quits; the exit status. 2 without a window (start-up
// has already said why).
int RunDesktopLoop(const DesktopFrame& frame);
