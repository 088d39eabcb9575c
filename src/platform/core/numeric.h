// Conversions from floating point to integers, defined for every input.
//
// A plain static_cast of a NaN, an infinity or a value beyond the integer range is undefined
// behaviour in C++. These truncate toward zero like the cast and give the x86 "integer
// indefinite" value (the lowest integer) for everything the cast cannot represent, which is what
// the processor's own conversion instruction yields.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int TruncToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline std::int64_t TruncToLong(double value) {
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}
