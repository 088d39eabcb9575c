#include "base/frame_statistics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "support/fixed_clock.h"

namespace {

TEST(FrameStatistics, OncePerIntervalTheCountsAndTheAverageMove) {
    FixedClock clock(5000);
    TFPS::FrameCount = 0;
    TFPS stats;
    // 58 frames within the first second, the 58th at its end.
    for (int i = 0; i < 57; ++i) {
        clock.Advance(17);
        EXPECT_EQ(stats.Update(), 0);
    }
    EXPECT_EQ(stats.FPS, 60) << "unchanged within the interval";
    clock.Advance(1000 - 57 * 17);
    EXPECT_EQ(stats.Update(), 0);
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
    EXPECT_EQ(stats.looptime, 100) << "the first counts from a previous update at 0";
    clock.Advance(16);
    stats.Update();
    EXPECT_EQ(stats.looptime, 16);
}

TEST(FrameStatistics, LoopTimesAndIntervalsSpanningTheClocksWrapReadRight) {
    // The first start passes INT_MAX after about 32 frames and goes on at negative times; the
    // second crosses zero.
    for (const int start : {INT_MAX - 500, -500}) {
        FixedClock clock(start);
        TFPS::FrameCount = 0;
        TFPS stats;
        stats.Update();
        for (int i = 0; i < 49; ++i) {
            clock.Advance(16);
            stats.Update();
            ASSERT_EQ(stats.looptime, 16) << start << " frame " << i;
        }
        EXPECT_EQ(stats.Ticks, 0) << "784 ms are not yet an interval";
        clock.Advance(1000 - 49 * 16);
        stats.Update();
        EXPECT_EQ(stats.Ticks, 1) << start;
        // One update at the start, 49 in the loop and one at the interval's end make 51 frames.
        EXPECT_EQ(stats.FPS, 51) << start;
    }
}

// FPS is the frames of the interval times 1000 div interval, the integer division first: 1 for
// the interval of 1000 ms, 2 for 500 ms, 3 (not 3.33) for 300 ms.
TEST(FrameStatistics, FramesOfAShorterIntervalAreScaledByTheWholeQuotient) {
    struct Case {
        int interval, frames, fps;
    };
    const Case cases[] = {{1000, 58, 58}, {500, 29, 58}, {300, 20, 60}, {400, 7, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        FixedClock clock(5000);
        TFPS::FrameCount = 0;
        TFPS stats;
        stats.interval = c.interval;
        for (int i = 0; i < c.frames - 1; ++i) {
            clock.Advance(1);
            stats.Update();
        }
        EXPECT_EQ(stats.Ticks, 0);
        clock.Advance(c.interval - (c.frames - 1));
        stats.Update();
        EXPECT_EQ(stats.Ticks, 1);
        EXPECT_EQ(stats.FPS, c.fps);
        EXPECT_EQ(stats.averagefps, 30 + c.fps);
    }
}

// Many small blocks, as the program's objects are: the count grows by at least their bytes.
TEST(FrameStatistics, MemoryCountsTheBytesTheProgramHolds) {
    const int before = MemoryAllocated();
    std::vector<std::unique_ptr<char[]>> blocks;
    constexpr int kBlocks = 200000, kBytes = 128;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(kBytes));
        std::memset(blocks.back().get(), i, kBytes);
    }
    const int after = MemoryAllocated();
    EXPECT_GE(after - before, kBlocks * kBytes);
    EXPECT_LT(after - before, 16 * kBlocks * kBytes);
}

}  // namespace
