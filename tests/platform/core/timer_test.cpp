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

TEST(Timer, TicksFollowThePeriodOverASecond) {
    const auto start = std::chrono::steady_clock::now();
    auto fast = TTimer::Create(1000.0f / 6);   // every 5 ms
    auto slow = TTimer::Create(1000.0f / 45);  // every 45 ms
    ASSERT_TRUE(fast && slow);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const int fastTicks = fast->Ticks();
    const int slowTicks = slow->Ticks();
    // A loaded machine may sleep longer than asked: at most one tick per whole period of the
    // time that really passed, and one more.
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    fast->Stop();
    slow->Stop();
    // 200 and 22 in an ideal second; allow for a loaded machine but not for a 6 ms period.
    EXPECT_GE(fastTicks, 170);
    EXPECT_LE(fastTicks, passed / 5 + 1) << passed << " ms";
    EXPECT_GE(slowTicks, 19);
    EXPECT_LE(slowTicks, passed / 45 + 1) << passed << " ms";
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
