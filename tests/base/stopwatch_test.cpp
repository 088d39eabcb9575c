#include "base/stopwatch.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/fixed_clock.h"
#include "support/log_capture.h"

namespace {

using Stopwatch = WithLog;

TEST_F(Stopwatch, PhasesAndTotalsAreLoggedWithTheirMilliseconds) {
    FixedClock clock;
    TTime time;
    EXPECT_EQ(time.TotalStart("Initialize start"), 0);
    EXPECT_EQ(time.Start(""), 0);
    clock.Advance(37);
    EXPECT_EQ(time.Stop("Created Camera"), 0);
    clock.Advance(1213);
    EXPECT_EQ(time.TotalStop("Initialize took"), 0);
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"Initialize start", "Created Camera in 37ms",
                                                       "Initialize took 1250ms"}));
    EXPECT_EQ(TTime::LastTime, 37);
    EXPECT_EQ(TTime::TotalTime, 1250);
}

TEST_F(Stopwatch, EmptyMessagesUpdateTheTimesButLogNothing) {
    FixedClock clock;
    TTime time;
    time.TotalStart("");
    time.Start("");
    clock.Advance(5);
    time.Stop("");
    time.TotalStop("");
    EXPECT_EQ(TTime::LastTime, 5);
    EXPECT_EQ(TTime::TotalTime, 5);
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(Stopwatch, ElapsedTimeCountsFromTheLastLapMark) {
    FixedClock clock;
    TTime time;
    time.Start("");
    clock.Advance(7);
    // Reading a lap also sets the next mark, so the second reading below gives 3 and not 10.
    EXPECT_EQ(time.ElapsedTime("ignored"), 7);
    clock.Advance(3);
    EXPECT_EQ(time.ElapsedTime(""), 3);
    EXPECT_EQ(TTime().ElapsedTime(""), 0) << "the state is shared by every instance";
    EXPECT_TRUE(LoggedLines().empty());
}

// The clock counts from boot: its sign flips after 2^31 ms and it turns to 0 after 2^32.
TEST_F(Stopwatch, TimesSpanningTheClocksWrapReadRight) {
    // From INT_MAX - 20 the 37 ms phase crosses the sign flip and ends at INT_MIN + 16; from -20
    // it crosses 0 and ends at 17.
    for (const int start : {INT_MAX - 20, -20}) {
        FixedClock clock(start);
        TTime time;
        time.TotalStart("");
        time.Start("");
        clock.Advance(37);
        time.Stop("Created Camera");
        // Stop leaves the lap mark where Start put it, so the same 37 ms are read again here.
        EXPECT_EQ(time.ElapsedTime(""), 37) << start;
        clock.Advance(1213);
        time.TotalStop("Initialize took");
        EXPECT_EQ(TTime::LastTime, 37) << start;
        EXPECT_EQ(TTime::TotalTime, 1250) << start;
    }
    EXPECT_EQ(LoggedLines(),
              (std::vector<std::string>{"Created Camera in 37ms", "Initialize took 1250ms",
                                        "Created Camera in 37ms", "Initialize took 1250ms"}));
}

}  // namespace
