/*
 * Turns a timer's tick events into calls of a stored function: Create hooks the beat and makes its
 * timer, EventHook receives each emitted event and Ev picks out the beat's own ticks.
 */
#include "base/beat.h"

#include "platform/core/hooks.h"

TBeat::~TBeat() {
    if (hooked_) RemoveHook(EmitEventHook, EventHook, this);
}

TBeat& TBeat::Create(int length, Function fn) {
    Length = length;
    const float hz = 1000.0f / static_cast<float>(length);
    AddHook(EmitEventHook, EventHook, this, 0);
    hooked_ = true;
    Ticker = TTimer::Create(hz);
    BeatFunction = std::move(fn);
    return *this;
}

TObject* TBeat::EventHook(int, TObject* data, TObject* context) {
    auto* beat = dynamic_cast<TBeat*>(context);
    if (!beat) return nullptr;
    if (auto* event = dynamic_cast<TEvent*>(data)) beat->Ev(*event);
    return data;
}

int TBeat::free() {
    RemoveHook(EmitEventHook, EventHook, this);
    hooked_ = false;
    return 0;
}

int TBeat::Ev(TEvent& event) {
    // The source is matched by address, so ticks of another beat's timer are ignored; an empty
    // function is skipped.
    if (event.id == EVENT_TIMERTICK && Ticker && event.source == Ticker.get() && BeatFunction)
        BeatFunction(*this, event);
    return 0;
}

int TBeat::HowManyTicks() const {
    return Ticker ? Ticker->Ticks() : 0;
}

float TBeat::GetFrequancy() const {
    return 1000.0f / static_cast<float>(Length);
}
