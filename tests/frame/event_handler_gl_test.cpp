// The event handler in the started viewer: which timer's ticks ask the canvas for a frame.
#include "frame/event_handler.h"
#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "scene/overlay/typewriter.h"
#include "viewer_start.h"

namespace {

using EventHandlerGL = ViewerStarted;

void Emit(int id, TObject* source = nullptr, int data = 0) {
    TEvent event;
    event.id = id;
    event.source = source;
    event.data = data;
    AppEventHook(EmitEventHook, &event, nullptr);
}

// The paint requests that reach the event queue once everything posted so far is emitted.
int PaintRequests() {
    DispatchPostedEvents();
    int paints = 0;
    while (const auto event = PollEvent()) paints += event->id == EVENT_GADGETPAINT;
    return paints;
}

TEST_F(EventHandlerGL, OnlyTheRedrawTimersTicksAskForAFrame) {
    PaintRequests();
    Emit(EVENT_TIMERTICK, TypewriterBeat->Ticker.get());
    Emit(EVENT_TIMERTICK, FadeBeat->Ticker.get());
    EXPECT_EQ(PaintRequests(), 0) << "the tick sources' ticks";
    Emit(EVENT_TIMERTICK, RedrawTimer.get());
    EXPECT_EQ(PaintRequests(), 1);
}

}  // namespace
