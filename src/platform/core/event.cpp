/*
 * Carries events from any thread to the hooks on the main thread. PostEvent copies an event into
 * posted under the lock, DispatchPostedEvents runs each through EmitEventHook, and QueueHook
 * stores those that reach it for PollEvent. Without StartEventQueue, nothing arrives there.
 */
#include "platform/core/event.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/core/hooks.h"

namespace {

// Events that no hook consumed are kept for PollEvent, but no more than this: a program that
// never polls must not grow without bound.
constexpr std::size_t kMaxUnclaimed = 256;

struct Queues {
    std::mutex lock;
    std::deque<TEvent> posted;     // guarded by lock
    std::deque<TEvent> unclaimed;  // main thread only
    bool started = false;
};

Queues& TheQueues() {
    static Queues queues;
    return queues;
}

// Stores a copy, since the emitter keeps its event. When full, the oldest event makes room.
TObject* QueueHook(int, TObject* data, TObject*) {
    if (auto* event = dynamic_cast<TEvent*>(data)) {
        auto& unclaimed = TheQueues().unclaimed;
        if (unclaimed.size() == kMaxUnclaimed) unclaimed.pop_front();
        unclaimed.push_back(*event);
    }
    return data;
}

}  // namespace

void StartEventQueue() {
    auto& queues = TheQueues();
    // A second hook would store each event twice.
    if (queues.started) return;
    queues.started = true;
    AddHook(EmitEventHook, QueueHook, nullptr, -10000);
}

void PostEvent(const TEvent& event) {
    auto& queues = TheQueues();
    std::lock_guard guard(queues.lock);
    queues.posted.push_back(event);
}

void EmitEvent(TEvent& event) {
    RunHooks(EmitEventHook, &event);
}

std::size_t DispatchPostedEvents() {
    auto& queues = TheQueues();
    std::deque<TEvent> batch;
    {
        std::lock_guard guard(queues.lock);
        // Taking the batch and unlocking before emitting lets hooks call PostEvent without
        // deadlock; what they post waits for the next dispatch.
        batch.swap(queues.posted);
    }
    for (TEvent& event : batch) EmitEvent(event);
    return batch.size();
}

void DiscardPostedEvents(const TObject* source) {
    auto& queues = TheQueues();
    std::lock_guard guard(queues.lock);
    std::erase_if(queues.posted, [source](const TEvent& e) { return e.source == source; });
}

std::optional<TEvent> PollEvent() {
    auto& unclaimed = TheQueues().unclaimed;
    if (unclaimed.empty()) return std::nullopt;
    TEvent event = unclaimed.front();
    unclaimed.pop_front();
    return event;
}
