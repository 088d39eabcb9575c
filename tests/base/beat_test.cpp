#include "base/beat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/hooks.h"

namespace {

struct Passed : TObject {
    int events = 0;
};

// Counts the events that reach this hook. Null data fails the cast and is not counted, so the
// count also shows that the hooks run before it handed the event on.
TObject* CountPassed(int, TObject* data, TObject* context) {
    if (dynamic_cast<TEvent*>(data)) ++static_cast<Passed*>(context)->events;
    return data;
}

class Beats : public ::testing::Test {
  protected:
    void SetUp() override {
        first.Create(45, [this](TBeat&, TEvent&) { return ++firstCalls; });
        second.Create(6, [this](TBeat&, TEvent&) { return ++secondCalls; });
        // Stop the real timers: the test emits the ticks itself.
        first.Ticker->Stop();
        second.Ticker->Stop();
        // A timer may have posted ticks between Create and Stop; left in the queue, they could
        // later add calls that no test emitted.
        DiscardPostedEvents(first.Ticker.get());
        DiscardPostedEvents(second.Ticker.get());
        AddHook(EmitEventHook, CountPassed, &passed, 0);
    }
    // The hook's context points into this fixture, so the hook has to go before the fixture does.
    void TearDown() override { RemoveHook(EmitEventHook, CountPassed, &passed); }

    static void Tick(TObject* source) {
        TEvent tick;
        tick.id = EVENT_TIMERTICK;
        tick.source = source;
        EmitEvent(tick);
    }

    TBeat first, second;
    int firstCalls = 0, secondCalls = 0;
    Passed passed;
};

TEST_F(Beats, ATickCallsOnlyTheBeatOfItsTimerAndIsPassedOn) {
    Tick(first.Ticker.get());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(passed.events, 1) << "the frame's handler after the beats still sees the event";
}

TEST_F(Beats, OtherTimersAndOtherEventsAreIgnored) {
    TObject repaintTimer;
    Tick(&repaintTimer);
    TEvent key;
    key.id = EVENT_KEYDOWN;
    key.source = first.Ticker.get();
    EmitEvent(key);
    EXPECT_EQ(firstCalls + secondCalls, 0);
    EXPECT_EQ(passed.events, 2);

    TEvent tick;
    tick.id = EVENT_TIMERTICK;
    tick.source = first.Ticker.get();
    EXPECT_EQ(first.Ev(tick), 0);
    EXPECT_EQ(first.Ev(key), 0);
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(Beats, AfterFreeTheFunctionIsNoLongerCalled) {
    EXPECT_EQ(first.free(), 0);
    Tick(first.Ticker.get());
    Tick(second.Ticker.get());
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(Beats, FrequencyIsNominalWhileTheTimerTicksWholeMilliseconds) {
    // The frequency comes from the requested interval, 1000 / 6 = 166.67, although the timer
    // itself runs at 5 ms.
    EXPECT_FLOAT_EQ(second.GetFrequancy(), 166.66667f);
    EXPECT_EQ(second.Ticker->Period(), 5);
    EXPECT_EQ(first.Ticker->Period(), 45);
}

TEST(Beat, RunsOnTheMainThreadWhenThePostedTicksAreDispatched) {
    int calls = 0;
    TBeat beat;
    const auto start = std::chrono::steady_clock::now();
    beat.Create(6, [&](TBeat&, TEvent&) { return ++calls; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(calls, 0) << "nothing runs until the main thread dispatches";
    beat.Ticker->Stop();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    DispatchPostedEvents();
    // One call per 5 ms tick, however long the sleep overran on a busy machine.
    EXPECT_GE(calls, 1);
    // The clock started before Create, so elapsed covers the timer's whole run: 103 ms allow at
    // most 103 / 5 + 1 = 21 calls.
    EXPECT_LE(calls, elapsed / 5 + 1);
    EXPECT_EQ(beat.HowManyTicks(), calls);
}

}  // namespace
