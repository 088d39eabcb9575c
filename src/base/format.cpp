#include "base/format.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/core/numeric.h"
#include "platform/core/text.h"

namespace {

std::size_t Units(const std::string& text) {
    return ToUtf16(text).size();
}

std::string Repeat(const std::string& fill, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += fill;
    return out;
}

// The separator in front of every third unit from the right, never in front of the first.
std::u16string Group(const std::u16string& text, const std::u16string& separator) {
    std::u16string out;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        // In "1234" three units remain from i = 1 on, which gives "1.234"; i > 0 keeps "123" from
        // gaining a leading separator.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += text[i];
    }
    return out;
}

}  // namespace

std::string FormatNumber(double value, int decimals, int group) {
    const std::string s = DoubleText(value);
    const auto e = s.find('e');
    const auto p = s.find('.');
    const long ePos = e == std::string::npos ? -1 : static_cast<long>(e);
    const long pPos = p == std::string::npos ? -1 : static_cast<long>(p);

    const int exponent = ePos > 0 ? TextToInt(s.substr(ePos + 1)) : 0;

    std::string whole = s;
    std::string fraction;
    if (pPos > 0) {
        whole = s.substr(0, pPos);
        if (decimals > 0) {
            // The mantissa's digits only: the fraction never runs into the exponent.
            const std::size_t end = ePos > 0 ? static_cast<std::size_t>(ePos) : s.size();
            const std::size_t from = static_cast<std::size_t>(pPos) + 1;
            fraction = s.substr(from, std::min<std::size_t>(decimals, end - from));
        }
    }

    if (group != 0) {
        // "-" sorts before "0", which is how a minus is recognised. Without this test "-123", with
        // three characters right of the sign, would become "-.123".
        const bool negative = whole.compare("0") < 0;
        std::string grouped;
        const std::size_t n = whole.size();
        for (std::size_t i = 0; i < n; ++i) {
            grouped += whole[i];
            const std::size_t right = n - 1 - i;
            if (right > 0 && right % 3 == 0 && !(i == 0 && negative)) grouped += '.';
        }
        whole = grouped;
    }

    std::string result = whole;
    if (!fraction.empty()) result += "," + fraction;
    if (exponent != 0) result += "x10^" + std::to_string(exponent);
    return result;
}

std::string FormatMs(const std::string& text, int width) {
    return PadSpaces(text, width) + "ms";
}

std::string PadSpaces(const std::string& text, int width) {
    return PadLeft(text, width, " ");
}

std::string PadLeft(const std::string& text, int width, const std::string& fill) {
    const std::size_t length = Units(text);
    // A negative width must be caught before the cast to size_t would make it huge. The fill is
    // repeated once per lacking unit, so a two-unit fill overshoots: "7" at width 3 with "ab"
    // gives "abab7".
    if (width <= 0 || length >= static_cast<std::size_t>(width)) return text;
    return Repeat(fill, static_cast<std::size_t>(width) - length) + text;
}

std::string PadRight(const std::string& text, int width, const std::string& fill) {
    const std::size_t length = Units(text);
    if (width <= 0 || length >= static_cast<std::size_t>(width)) return text;
    return text + Repeat(fill, static_cast<std::size_t>(width) - length);
}

std::string GroupDigits(const std::string& text, const std::string& separator) {
    return ToUtf8(Group(ToUtf16(text), ToUtf16(separator)));
}

std::string GroupThousands(const std::string& text) {
    // The sign is the text's value; its first character makes way for the "-", whatever it is.
    const std::u16string units = ToUtf16(text);
    if (TextToInt(text) < 0) return '-' + ToUtf8(Group(units.substr(1), u"."));
    return ToUtf8(Group(units, u"."));
}

// Splits the value at its floor and cuts the scaled rest: 2.0625 with 3 decimals gives 2 and 62.5,
// cut to 62 and padded to "062", so "2.062". With 0 decimals a digit still follows the point:
// "2.0".
std::string FormatFixed(float value, int decimals) {
    const auto factor = static_cast<float>(std::pow(10.0, decimals));
    const int whole = TruncToInt(std::floor(value));
    const float fractionPart = (value - static_cast<float>(whole)) * factor;
    std::string digits = std::to_string(TruncToInt(fractionPart));
    while (static_cast<int>(digits.size()) < decimals) digits = "0" + digits;
    return std::to_string(whole) + "." + digits;
}

// Reads from the right and skips anything but digits without moving the place, so "1.234" gives
// 1234 and "-12" gives 12. Unsigned arithmetic lets a number that is too long wrap, where signed
// overflow would be undefined.
int DigitsToInt(const std::string& text) {
    std::uint32_t result = 0;
    std::uint32_t place = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it < '0' || *it > '9') continue;
        result += static_cast<std::uint32_t>(*it - '0') * place;
        place *= 10;
    }
    return static_cast<int>(result);
}

// Weighs each unit by its distance from the right end: "101" gives 4 + 0 + 1 = 5. Digits above 1
// are not refused, so "12" gives 2 + 2 = 4.
int BinaryDigitsToInt(const std::string& text) {
    const std::u16string units = ToUtf16(text);
    const std::size_t n = units.size();
    int result = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int d = TextToInt(ToUtf8(units.substr(i, 1)));
        if (d == 0) continue;
        const double place = std::pow(2.0, static_cast<double>(n - 1 - i));
        result = TruncToInt(static_cast<double>(result) + d * place);
    }
    return result;
}

int ParseBinary(const std::string& text) {
    return TextToInt("%" + text);
}

// Each 16-bit unit is encoded on its own into one to three bytes: code 0xE4 becomes 0xC3 0xA4.
// Those bytes are held as characters, so the closing ToUtf8 stores each as a character of its own.
std::string EncodeUTF8(const std::string& text) {
    std::u16string bytes;
    for (const char16_t c : ToUtf16(text)) {
        if (c < 128) {
            bytes += c;
        } else if (c < 2048) {
            bytes += static_cast<char16_t>(0xC0 + (c >> 6));
            bytes += static_cast<char16_t>(0x80 + (c & 0x3F));
        } else {
            bytes += static_cast<char16_t>(0xE0 + (c >> 12));
            bytes += static_cast<char16_t>(0x80 + ((c >> 6) & 0x3F));
            bytes += static_cast<char16_t>(0x80 + (c & 0x3F));
        }
    }
    return ToUtf8(bytes);
}

std::string DecodeUTF8(const std::string& text) {
    std::u16string result;
    // Counts the continuation bytes still due, while payload gathers six bits from each: 0xC3
    // gives 3, then 0xA4 gives 3 * 64 + 36 = 228, the code 0xE4.
    int expected = 0;
    std::uint32_t payload = 0;
    char16_t lead = 0;
    for (const char16_t unit : ToUtf16(text)) {
        const std::uint32_t b = unit % 256;
        if (expected > 0) {
            if ((b & 0xC0) == 0x80) {
                payload = (payload << 6) | (b & 0x3F);
                if (--expected == 0) result += static_cast<char16_t>(payload & 0xFFFF);
                continue;
            }
            // A broken sequence gives its lead character; this byte starts afresh.
            expected = 0;
            result += lead;
        }
        if ((b & 0x80) == 0) {
            result += unit;
        } else if ((b & 0xE0) == 0xC0) {
            lead = unit, payload = b & 0x1F, expected = 1;
        } else if ((b & 0xF0) == 0xE0) {
            lead = unit, payload = b & 0x0F, expected = 2;
        } else if ((b & 0xF0) == 0xF0) {
            lead = unit, payload = 0, expected = 3;
        }
    }
    return ToUtf8(result);
}

std::string FileDateText(const std::string& path, const std::string& format) {
    struct stat info {};
    // A file that cannot be examined counts as time 0, so a date around the start of 1970 comes
    // back rather than an error.
    const std::time_t time = stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[256];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
    // strftime returns 0 when the text does not fit and leaves the buffer's contents undefined;
    // taking the length from n then gives an empty text.
    return std::string(buffer, n);
}
