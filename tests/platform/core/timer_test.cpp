#include "platform/core/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

struct PeriodCase {
    float hertz;
    int period;
};

TEST(Timer, PeriodIsTheTruncatedMillisecondsOfTheFloatRate) {
    const PeriodCase cases[] = {
        {1000.0f / 45, 45}, {1000.0f / 6, 5}, {1000.0f, 1},       {1000.0f / 3, 2},
        {1000.0f / 7, 6},   {1000.0f / 8, 8}, {1000.0f / 48, 47}, {1000.0f / 49, 49},
        {5000.0f, 1},       {0.0f, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(TTimer::PeriodFor(c.hertz), c.period) << c.hertz;
}

TEST(Timer, LengthsBelowFiftyThatTickOneMillisecondShort) {
    std::vector<int> shortOnes;
    for (int length = 1; length < 50; ++length)
        if (TTimer::PeriodFor(1000.0f / static_cast<float>(length)) == length - 1)
            shortOnes.push_back(length);
    EXPECT_EQ(shortOnes, (std::vector<int>{3, 6, 7, 9, 12, 13, 14, 18, 19, 21, 24, 26, 28, 36, 37,
                                           38, 42, 47, 48}));
}

// The ticks against the time that passed since just before the timers were made, read while
// they run: never more than one per whole period and one more, and in the end more than a
// period a millisecond longer could have given (200 and 22 in an ideal second: 166 and 21 for
// periods of 6 and 46 ms). A busy machine lets a timer's thread run late, which the absolute
// schedule catches up on: the second bound is waited for, not read at a fixed time.
TEST(Timer, TicksFollowThePeriod) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto fast = TTimer::Create(1000.0f / 6);   // every 5 ms
    auto slow = TTimer::Create(1000.0f / 45);  // every 45 ms
    ASSERT_TRUE(fast && slow);
    struct Reading {
        int ticks;
        long long passed;  // ms
    };
    const auto read = [&](const TTimer& timer) {
        const int ticks = timer.Ticks();
        return Reading{
            ticks,
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()};
    };
    const auto patience = std::chrono::seconds(60);
    bool fastEnough = false, slowEnough = false;
    while (!(fastEnough && slowEnough) && Clock::now() - start < patience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Reading f = read(*fast), s = read(*slow);
        ASSERT_LE(f.ticks, f.passed / 5 + 1) << f.passed << " ms";
        ASSERT_LE(s.ticks, s.passed / 45 + 1) << s.passed << " ms";
        fastEnough = fastEnough || f.ticks > f.passed / 6 + 1;
        slowEnough = slowEnough || s.ticks > s.passed / 46 + 1;
    }
    fast->Stop();
    slow->Stop();
    EXPECT_TRUE(fastEnough) << "more ticks than every 6 ms, within " << patience.count() << " s";
    EXPECT_TRUE(slowEnough) << "more ticks than every 46 ms, within " << patience.count() << " s";
    DiscardPostedEvents(fast.get());
    DiscardPostedEvents(slow.get());
}

TEST(Timer, AtMostSixteenTimersExist) {
    std::vector<std::shared_ptr<TTimer>> timers;
    for (int i = 0; i < TTimer::kMaxTimers; ++i) {
        timers.push_back(TTimer::Create(1.0f));
        ASSERT_TRUE(timers.back()) << i;
    }
    EXPECT_EQ(TTimer::Create(1.0f), nullptr);
    timers.pop_back();
    EXPECT_NE(TTimer::Create(1.0f), nullptr) << "a freed slot can be used again";
}

TEST(Timer, StopAllTimersEndsEveryThread) {
    auto a = TTimer::Create(1000.0f);
    auto b = TTimer::Create(1000.0f);
    StopAllTimers();
    const int ticks = a->Ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(a->Ticks(), ticks);
    DiscardPostedEvents(a.get());
    DiscardPostedEvents(b.get());
}

}  // namespace
