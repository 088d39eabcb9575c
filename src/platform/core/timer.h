// Timers: a thread of their own that posts a TimerTick event on a fixed schedule.
//
//   auto timer = TTimer::Create(1000.0f);   // posts EVENT_TIMERTICK, source = timer, every 1 ms
//
// The period is trunc(1000 / hertz) whole milliseconds, worked out in double precision from the
// float frequency (a beat of 6 ms, 166.66667 Hz as a float, ticks every 5 ms). The schedule is
// absolute (sleep_until), so ticks do not drift however long the main thread takes to handle
// them. At most 16 timers exist at once; Create returns nullptr beyond that. A timer stops when
// it is destroyed or stopped, joining its thread; StopAllTimers ends every timer before exit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/event.h"

class TTimer : public TObject {
  public:
    static constexpr int kMaxTimers = 16;

    // The event, when given, is posted instead of the standard tick (its source set to the timer).
    static std::shared_ptr<TTimer> Create(float hertz, std::shared_ptr<TEvent> event = nullptr);

    // trunc(1000 / hertz) in whole milliseconds, at least 1.
    static int PeriodFor(float hertz);

    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Ticks() const { return ticks_.load(); }
    int Period() const { return periodMs_; }
    void Stop();

  private:
    TTimer(int periodMs, std::shared_ptr<TEvent> event);
    void Run();

    int periodMs_;
    std::shared_ptr<TEvent> event_;
    std::atomic<int> ticks_{0};
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;  // guarded by lock_
    std::thread thread_;
};

// Stops every running timer; called on the way out of the program.
void StopAllTimers();
