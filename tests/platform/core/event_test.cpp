#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/hooks.h"

namespace {

struct Collected : TObject {
    std::vector<int> ids;
};

TObject* Collect(int, TObject* data, TObject* context) {
    if (auto* event = dynamic_cast<TEvent*>(data))
        static_cast<Collected*>(context)->ids.push_back(event->id);
    return data;
}

TEST(EventQueue, PostedEventsAreEmittedInOrderOnDispatch) {
    StartEventQueue();
    Collected seen;
    AddHook(EmitEventHook, Collect, &seen, 0);
    std::thread poster([] {
        for (int i = 1; i <= 3; ++i) {
            TEvent e;
            e.id = EVENT_KEYDOWN + i;
            PostEvent(e);
        }
    });
    poster.join();
    EXPECT_TRUE(seen.ids.empty()) << "nothing runs until the main thread dispatches";
    EXPECT_EQ(DispatchPostedEvents(), 3u);
    EXPECT_EQ(seen.ids,
              (std::vector<int>{EVENT_KEYDOWN + 1, EVENT_KEYDOWN + 2, EVENT_KEYDOWN + 3}));
    RemoveHook(EmitEventHook, Collect, &seen);
    while (PollEvent()) {
    }
}

TEST(EventQueue, EventsPassedOnByEveryHookReachTheQueue) {
    StartEventQueue();
    StartEventQueue();  // idempotent: one queue hook only
    while (PollEvent()) {
    }
    TEvent e;
    e.id = EVENT_MOUSEMOVE;
    e.x = 12;
    EmitEvent(e);
    auto polled = PollEvent();
    ASSERT_TRUE(polled);
    EXPECT_EQ(polled->id, EVENT_MOUSEMOVE);
    EXPECT_EQ(polled->x, 12);
    EXPECT_FALSE(PollEvent());
}

TEST(EventQueue, DiscardDropsOnlyTheGivenSource) {
    TObject a, b;
    TEvent fromA, fromB;
    fromA.source = &a;
    fromB.source = &b;
    PostEvent(fromA);
    PostEvent(fromB);
    DiscardPostedEvents(&a);
    Collected seen;
    AddHook(EmitEventHook, Collect, &seen, 100);
    EXPECT_EQ(DispatchPostedEvents(), 1u);
    RemoveHook(EmitEventHook, Collect, &seen);
    while (PollEvent()) {
    }
}

}  // namespace
