// TBeat: a fixed-period tick source that calls a function on the main thread.
//
//   auto beat = std::make_shared<TBeat>();
//   beat->Create(45, AdvanceTypewriter);   // hooked on EmitEventHook at priority 0
//
// The beat's timer runs at 1000 / length hertz (a float), so its period is that rate's whole
// milliseconds, truncated: a beat of 6 ticks every 5 ms. Each tick reaches the beat's hook as a
// TimerTick event whose source is the beat's timer; the hook calls the function and passes the
// event on unchanged to the hooks after it. Ticks of other timers are ignored.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/event.h"
#include "platform/core/timer.h"

class TBeat : public TObject {
  public:
    using Function = std::function<int(TBeat& beat, TEvent& event)>;

    TBeat() = default;
    ~TBeat() override;
    TBeat(const TBeat&) = delete;
    TBeat& operator=(const TBeat&) = delete;

    TBeat& Create(int length, Function fn);
    static TObject* EventHook(int id, TObject* data, TObject* context);
    // Unhooks the beat; its timer keeps running, its function is no longer called.
    int free();
    int Ev(TEvent& event);
    int HowManyTicks() const;
    float GetFrequancy() const;

    int Length = 0;
    std::shared_ptr<TTimer> Ticker;
    std::shared_ptr<TEvent> MyEvent = std::make_shared<TEvent>();
    Function BeatFunction;

  private:
    bool hooked_ = false;
};
