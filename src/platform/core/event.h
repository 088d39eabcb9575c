// Events and the event queue.
//
//   PostEvent(event);            // any thread: queue an event for the main thread
//   DispatchPostedEvents();      // main thread: emit each queued event through EmitEventHook
//   EmitEvent(event);            // main thread: run EmitEventHook with the event now
//
// Event ids and key codes are those of a Windows desktop toolkit: keys arrive as virtual-key
// codes. StartEventQueue hangs the queue's own hook on EmitEventHook at priority -10000: an
// event that every earlier hook passed on lands there and can be read with PollEvent.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/core/object.h"

enum EventId : int {
    EVENT_APPTERMINATE = 0x103,
    EVENT_KEYDOWN = 0x201,
    EVENT_KEYUP = 0x202,
    EVENT_KEYCHAR = 0x203,
    EVENT_KEYREPEAT = 0x204,
    EVENT_MOUSEDOWN = 0x401,
    EVENT_MOUSEUP = 0x402,
    EVENT_MOUSEMOVE = 0x403,
    EVENT_MOUSEWHEEL = 0x404,
    EVENT_TIMERTICK = 0x801,
    EVENT_GADGETPAINT = 0x2002,
    EVENT_WINDOWMOVE = 0x4001,
    EVENT_WINDOWSIZE = 0x4002,
    EVENT_WINDOWCLOSE = 0x4003,
};

class TEvent : public TObject {
  public:
    int id = 0;
    // The emitting object; compared, never owned (a timer, a gadget).
    TObject* source = nullptr;
    int data = 0;  // key code, mouse button or wheel notches
    int mods = 0;
    int x = 0;
    int y = 0;
    std::shared_ptr<TObject> extra;
};

// Starts the event queue: its hook on EmitEventHook at priority -10000. Idempotent.
void StartEventQueue();

void PostEvent(const TEvent& event);
void EmitEvent(TEvent& event);

// Emits every event posted so far, in posting order. Returns how many were emitted.
std::size_t DispatchPostedEvents();

// Drops posted events whose source is the given object (a timer that is going away).
void DiscardPostedEvents(const TObject* source);

// The oldest event that reached the queue's own hook, if any.
std::optional<TEvent> PollEvent();
