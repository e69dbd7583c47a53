#include <gtest/gtest.h>

#include "platform/render/FrameLimiter.h"

TEST(FrameLimiter, WaitsOutTheRestOfEachPeriodWithoutCatchUpBursts) {
    struct Step {
        double now;
        double wait;
    };
    // 50 fps: a frame every 20 ms.
    const Step steps[] = {
        {0.000, 0},      // first frame starts the schedule: next at 0.020
        {0.005, 0.015},  // quick frame: wait until 0.020
        {0.021, 0.019},  // until 0.040
        {0.070, 0},      // 10 ms past 0.060: no wait, schedule kept (next 0.080)
        {0.075, 0.005},
        {0.300, 0},      // far behind: start over from now (next 0.320)
        {0.301, 0.019},
    };
    FrameLimiter limiter;
    limiter.SetTargetFrameRate(50);
    for (const Step& s : steps) EXPECT_NEAR(limiter.WaitAfterFrame(s.now), s.wait, 1e-9) << "at " << s.now;

    limiter.SetTargetFrameRate(0);  // uncapped
    EXPECT_EQ(limiter.WaitAfterFrame(0.302), 0);
    EXPECT_EQ(limiter.WaitAfterFrame(0.303), 0);
}
