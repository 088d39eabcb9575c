#include "base/frame_statistics.h"

#include <gtest/gtest.h>

#include "support/fixed_clock.h"

namespace {

TEST(FrameStatistics, OncePerIntervalTheCountsAndTheAverageMove) {
    FixedClock clock(5000);
    TFPS::FrameCount = 0;
    TFPS stats;
    // 58 frames within the first second, the 58th at its end.
    for (int i = 0; i < 57; ++i) {
        clock.Advance(17);
        stats.Update();
    }
    EXPECT_EQ(stats.FPS, 60) << "unchanged within the interval";
    clock.Advance(1000 - 57 * 17);
    stats.Update();
    EXPECT_EQ(stats.FPS, 58);
    EXPECT_EQ(stats.totalfps, 88);
    EXPECT_EQ(stats.Ticks, 1);
    EXPECT_EQ(stats.averagefps, 88);

    stats.averagefps = 0;  // the V key
    for (int i = 0; i < 59; ++i) {
        clock.Advance(16);
        stats.Update();
    }
    EXPECT_EQ(stats.averagefps, 0) << "lasts until the next interval end";
    clock.Advance(1000 - 59 * 16);
    stats.Update();
    EXPECT_EQ(stats.FPS, 60);
    EXPECT_EQ(stats.totalfps, 148);
    EXPECT_EQ(stats.Ticks, 2);
    EXPECT_EQ(stats.averagefps, 74);
    EXPECT_GT(stats.memory, 0);
}

TEST(FrameStatistics, LoopTimeIsTheTimeBetweenTwoUpdates) {
    FixedClock clock(100);
    TFPS stats;
    stats.Update();
    clock.Advance(16);
    stats.Update();
    EXPECT_EQ(stats.looptime, 16);
}

}  // namespace
