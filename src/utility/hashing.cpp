#include "utility/hashing.h"

#include <algorithm>
#include <string>

#include "platform/core/text.h"

namespace {

// Keeps the low 16 bits; unsigned wrapping in the product cannot disturb them.
std::uint32_t Mix(std::uint32_t h, std::uint32_t add, std::uint32_t factor) {
    return ((h + add) * factor) & 0xFFFF;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float HashRange(int a, int b, float min, float max) {
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    const std::uint32_t alo = ua & 0xFFFF, ahi = (ua >> 16) & 0xFFFF;
    const std::uint32_t blo = ub & 0xFFFF, bhi = (ub >> 16) & 0xFFFF;
    std::uint32_t h1 = (alo * 0x9B59) & 0xFFFF;
    h1 = Mix(h1, ahi, 0x5CC3);
    h1 = Mix(h1, blo, 0x4A81);
    h1 = Mix(h1, bhi, 0x6409);
    // The same four halves in another order and with other factors, so that h2 is not a copy of
    // h1.
    std::uint32_t h2 = (ahi * 0x6409) & 0xFFFF;
    h2 = Mix(h2, bhi, 0x9B59);
    h2 = Mix(h2, alo, 0x5CC3);
    h2 = Mix(h2, blo, 0x4A81);
    // h2 supplies the upper 16 bits of the fraction and the low byte of h1 the next 8, so m is at
    // most 1 - 2^-24.
    const double m = (h1 & 255) * 1.0 / 16777216.0 + h2 * 1.0 / 65536.0;
    if (max > min) return static_cast<float>(min + m * (static_cast<double>(max) - min));
    return static_cast<float>(max + m * (static_cast<double>(min) - max));
}

std::int64_t HexToLong(std::string_view text) {
    // Unsigned, so that overflow wraps: sixteen f digits come out as -1.
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return static_cast<std::int64_t>(value);
}

int HexByteAt(std::string_view text, int i) {
    const std::u16string units = ToUtf16(text);
    const std::int64_t length = static_cast<std::int64_t>(units.size());
    const std::int64_t first = std::max<std::int64_t>(2LL * i, 1);
    const std::int64_t end = std::min<std::int64_t>(2LL * i + 2, length + 1);
    if (end <= first) return 0;
    const std::u16string pair =
        units.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(end - first));
    return TextToInt('$' + ToUtf8(pair));
}
