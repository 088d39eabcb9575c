#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Readings just before and after the two places where the 32-bit clock turns: 2^31 (the sign
// flips) and 2^32 (back to 0).
TEST(ClockReadings, DifferencesAndOrderHoldAcrossTheWrap) {
    struct Case {
        int earlier, later, difference;
    };
    const Case cases[] = {
        {1000, 1016, 16}, {INT_MAX - 5, INT_MIN + 10, 16}, {INT_MAX, INT_MIN, 1}, {-6, 10, 16},
        {-1, 0, 1},       {INT_MIN, INT_MAX, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClockDifference(c.later, c.earlier), c.difference) << c.earlier;
        EXPECT_EQ(ClockDifference(c.earlier, c.later), -c.difference) << c.earlier;
        EXPECT_EQ(ClockAdvance(c.earlier, c.difference), c.later) << c.earlier;
        EXPECT_EQ(ClockAfter(c.later, c.earlier), c.difference > 0) << c.earlier;
        EXPECT_EQ(ClockAfter(c.earlier, c.later), c.difference < 0) << c.earlier;
    }
    EXPECT_FALSE(ClockAfter(123, 123));
    EXPECT_EQ(ClockAdvance(INT_MIN, -1), INT_MAX);
}

TEST(ClockReadings, TheSubstituteSourceReplacesTheSteadyClock) {
    SetMillisecsSource([] { return INT_MAX; });
    EXPECT_EQ(Millisecs(), INT_MAX);
    SetMillisecsSource(nullptr);
    const int now = Millisecs();
    EXPECT_GE(ClockDifference(Millisecs(), now), 0);
}

}  // namespace
