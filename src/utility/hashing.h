// A repeatable pseudo-random value from two keys, and hexadecimal text.
//
//   float h = HashRange(x, y, 0.0f, 10.0f);   // the same keys always give the same value
//   long long v = HexToLong("ff");            // 255
//   int b = HexByteAt("1A2B3C", 1);           // 0xA2: characters 2 and 3, counted from 1
//
// HashRange does not touch the random generator. The hex readers take digits from the start of
// the text up to the first other character (0 without any), wrapping on overflow.
#pragma once

#include <cstdint>
#include <string_view>

// In [smaller, larger) of min and max, with 24 significant bits.
float HashRange(int a, int b, float min, float max);
std::int64_t HexToLong(std::string_view text);
// The hex value of the two characters at positions 2i and 2i + 1 (from 1; the first alone for
// i = 0), clipped to the text.
int HexByteAt(std::string_view text, int i);
