// The millisecond clock and sleeping.
//
// Millisecs() counts milliseconds on a steady clock as a 32-bit integer, which wraps around
// (after about 25 days it may be negative). Tests put a clock of their own in its place with
// SetMillisecsSource and take it out again with SetMillisecsSource(nullptr); with
// SetDelaySink they see each Delay instead of sleeping it.
//
// Readings are compared and subtracted only through the helpers below, which work modulo 2^32:
//
//   const int start = Millisecs();
//   int lap = ClockDifference(Millisecs(), start);        // ms from start to now
//   const int due = ClockAdvance(Millisecs(), 15);        // 15 ms from now
//   if (ClockAfter(Millisecs(), due)) ...                 // now lies after due
//
// They are right, across the wrap too, for readings less than 2^31 ms (24.8 days) apart.
#pragma once

#include <cstdint>
#include <functional>

int Millisecs();
void Delay(int milliseconds);

void SetMillisecsSource(std::function<int()> source);
// nullptr: Delay sleeps again.
void SetDelaySink(std::function<void(int)> sink);

// later - earlier modulo 2^32, as a signed number of milliseconds.
constexpr int ClockDifference(int later, int earlier) {
    return static_cast<int>(static_cast<std::uint32_t>(later) -
                            static_cast<std::uint32_t>(earlier));
}

// The reading that lies the given milliseconds after (or, when negative, before) a reading.
constexpr int ClockAdvance(int reading, int milliseconds) {
    return static_cast<int>(static_cast<std::uint32_t>(reading) +
                            static_cast<std::uint32_t>(milliseconds));
}

// True when reading a lies after reading b.
constexpr bool ClockAfter(int a, int b) {
    return ClockDifference(a, b) > 0;
}
