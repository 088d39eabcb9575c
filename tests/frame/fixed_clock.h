// A clock the test sets by hand, in place of Millisecs, for as long as the object lives.
#pragma once

#include "platform/core/clock.h"

class FixedClock {
  public:
    explicit FixedClock(int start = 1000) : now_(start) {
        SetMillisecsSource([this] { return now_; });
    }
    ~FixedClock() { SetMillisecsSource(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Advance(int ms) { now_ = ClockAdvance(now_, ms); }
    int Now() const { return now_; }

  private:
    int now_;
};
