// A clock the test sets by hand, in place of Millisecs, for as long as the object lives. A Delay
// is not slept but counted, and moves the clock on at once.
#pragma once

#include "platform/core/clock.h"

class FixedClock {
  public:
    explicit FixedClock(int start = 1000) : now_(start) {
        SetMillisecsSource([this] { return now_; });
        SetDelaySink([this](int ms) {
            slept_ += ms;
            now_ += ms;
        });
    }
    ~FixedClock() {
        SetMillisecsSource(nullptr);
        SetDelaySink(nullptr);
    }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Advance(int ms) { now_ = ClockAdvance(now_, ms); }
    int Now() const { return now_; }
    // The milliseconds of every Delay so far.
    int Slept() const { return slept_; }

  private:
    int now_;
    int slept_ = 0;
};
