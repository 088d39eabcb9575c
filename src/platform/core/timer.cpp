/*
 * Gives each timer a thread that waits for an absolute deadline, posts one event and moves the
 * deadline on by a period. Create enters the timer in a shared registry of raw pointers, and Stop
 * takes it out after ending the thread. Each timer's own lock guards its stop flag; the registry
 * has a separate lock.
 */
#include "platform/core/timer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

struct TimerRegistry {
    std::mutex lock;
    std::vector<TTimer*> running;
};

TimerRegistry& Registry() {
    static TimerRegistry registry;
    return registry;
}

}  // namespace

int TTimer::PeriodFor(float hertz) {
    // Written as a negation so that NaN also ends up here.
    if (!(hertz > 0.0f)) return 1;
    const double period = std::trunc(1000.0 / static_cast<double>(hertz));
    return period < 1.0 ? 1 : static_cast<int>(std::min(period, 1e9));
}

std::shared_ptr<TTimer> TTimer::Create(float hertz, std::shared_ptr<TEvent> event) {
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    if (registry.running.size() >= kMaxTimers) return nullptr;
    std::shared_ptr<TTimer> timer(new TTimer(PeriodFor(hertz), std::move(event)));
    registry.running.push_back(timer.get());
    // The thread gets a raw pointer: a shared_ptr would keep the timer alive, and its destructor
    // would never run to stop it.
    timer->thread_ = std::thread([t = timer.get()] { t->Run(); });
    return timer;
}

TTimer::TTimer(int periodMs, std::shared_ptr<TEvent> event)
    : periodMs_(periodMs), event_(std::move(event)) {}

TTimer::~TTimer() {
    Stop();
    DiscardPostedEvents(this);
}

void TTimer::Stop() {
    {
        std::lock_guard guard(lock_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    // A thread cannot join itself, so a Stop from the timer's own thread skips this.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    std::erase(registry.running, this);
}

void TTimer::Run() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(periodMs_);
    auto next = Clock::now() + period;
    std::unique_lock guard(lock_);
    while (!wake_.wait_until(guard, next, [this] { return stopping_; })) {
        ticks_.fetch_add(1);
        TEvent tick;
        if (event_)
            tick = *event_;
        else
            tick.id = EVENT_TIMERTICK;
        tick.source = this;
        PostEvent(tick);
        next += period;
        // After a long stall (a suspended machine) start afresh instead of firing a burst.
        if (Clock::now() > next + 100 * period) next = Clock::now() + period;
    }
}

void StopAllTimers() {
    // Works on a copy, since Stop locks the registry itself and erases from the list.
    std::vector<TTimer*> running;
    {
        auto& registry = Registry();
        std::lock_guard guard(registry.lock);
        running = registry.running;
    }
    for (TTimer* timer : running) timer->Stop();
}
