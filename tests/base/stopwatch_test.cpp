#include "base/stopwatch.h"

#include <gtest/gtest.h>

#include "support/fixed_clock.h"
#include "support/log_capture.h"

namespace {

using Stopwatch = WithLog;

TEST_F(Stopwatch, PhasesAndTotalsAreLoggedWithTheirMilliseconds) {
    FixedClock clock;
    TTime time;
    time.TotalStart("Initialize start");
    time.Start("");
    clock.Advance(37);
    time.Stop("Created Camera");
    clock.Advance(1213);
    time.TotalStop("Initialize took");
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
    EXPECT_EQ(time.ElapsedTime("ignored"), 7);
    clock.Advance(3);
    EXPECT_EQ(time.ElapsedTime(""), 3);
    EXPECT_EQ(TTime().ElapsedTime(""), 0) << "the state is shared by every instance";
    EXPECT_TRUE(LoggedLines().empty());
}

}  // namespace
