// The millisecond clock and sleeping.
//
// Millisecs() counts milliseconds on a steady clock as a 32-bit integer, which wraps around
// (after about 25 days it may be negative). Tests put a clock of their own in its place with
// SetMillisecsSource and take it out again with SetMillisecsSource(nullptr); with
// SetDelaySink they see each Delay instead of sleeping it.
#pragma once

#include <functional>

int Millisecs();
void Delay(int milliseconds);

void SetMillisecsSource(std::function<int()> source);
// nullptr: Delay sleeps again.
void SetDelaySink(std::function<void(int)> sink);
