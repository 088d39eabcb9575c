/*
 * Converts text between upper and lower case, between UTF-8 and UTF-16, and between numbers and
 * their written forms. Case mapping and ToUtf16 both read through DecodeAt, which moves on by at
 * least one byte per call, so their loops end on malformed input too. ToUtf8 and the changed
 * letters of a case mapping are written by AppendUtf8. The two number parsers walk the bytes
 * themselves and stop at the first one that does not fit, so bad text gives a partial number or 0,
 * not an error.
 */
#include "platform/core/text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char32_t UpperCodePoint(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;                               // micro sign
    if ((c >= 0xE0 && c <= 0xFE) && c != 0xF7) return c - 32;  // Latin-1
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {  // Latin Extended-A
        if (c == 0x131) return U'I';
        if (c == 0x17F) return U'S';
        // Mostly the capital is even and its small letter is the next code (0x101 becomes 0x100);
        // in these two ranges the capital is odd (0x13A becomes 0x139).
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs) return (c % 2 == 0) ? c - 1 : c;
        // 0x149 has no single capital; as an odd code it would otherwise turn into 0x148, a
        // different letter.
        if (c == 0x138 || c == 0x149) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // The final sigma 0x3C2 is left out because 32 below it lies 0x3A2, which is no letter; it
    // shares the capital 0x3A3 with 0x3C3.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;  // Greek
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;  // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// Not an exact inverse of UpperCodePoint: 0xB5 goes up to 0x39C, which comes down as 0x3BC, and
// 0x3A3 always comes down as 0x3C3.
char32_t LowerCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE && c != 0xD7) return c + 32;
    // Must come before the pair rule, which would make 0x179 of this even code.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return U'i';
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Decodes one UTF-8 sequence at text[i] and moves i past it; a malformed byte decodes as itself.
char32_t DecodeAt(std::string_view text, std::size_t& i, bool* malformed = nullptr) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t extra = lead >= 0xF0 && lead < 0xF8 ? 3
                              : lead >= 0xE0              ? 2
                              : lead >= 0xC0              ? 1
                                                          : 0;
    if (malformed) *malformed = lead >= 0x80;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // gives up its lead byte alone.
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return lead;
    }
    // The shift leaves the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. C3 A9
    // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is consumed, so a good character right after it is still decoded by
            // the next call.
            ++i;
            return lead;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    if (malformed) *malformed = false;
    i += extra + 1;
    return code;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <typename Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        bool malformed = false;
        const char32_t c = DecodeAt(text, i, &malformed);
        // A malformed byte skips the map: a stray 0xE9 would otherwise be taken for a letter and
        // change case. Since mapped then equals c, its original byte is copied as it stands.
        const char32_t mapped = malformed ? c : map(c);
        if (mapped == c)
            out.append(text.substr(start, i - start));
        else
            AppendUtf8(out, mapped);
    }
    return out;
}

std::string Printf(const char* format, double value) {
    // Large enough for both formats used here: 17 significant digits with sign, point and exponent
    // take at most 24 characters.
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

std::string Upper(std::string_view text) {
    return MapCodePoints(text, UpperCodePoint);
}
std::string Lower(std::string_view text) {
    return MapCodePoints(text, LowerCodePoint);
}

int TextToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t base = 10;
    if (i < text.size() && text[i] == '%')
        base = 2, ++i;
    else if (i < text.size() && text[i] == '$')
        base = 16, ++i;
    // Unsigned, so overflow wraps instead of being undefined: "4294967295" comes out as -1.
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Higher than either base, so a character that is no digit ends the loop through the same
        // test as a digit too big for the base: "%102" reads binary 10 and gives 2.
        std::uint32_t digit = 99;
        if (IsDigit(c))
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        if (digit >= base) break;
        value = value * base + digit;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

double LeadingDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t mantissaStart = i;
    // Counts the digits on both sides of the point, so ".5" and "5." are numbers while "-" and "."
    // give 0.
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    // The exponent counts only if a digit follows it; otherwise end stays behind the mantissa, and
    // "12e+" gives 12.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && IsDigit(text[k])) {
            while (k < text.size() && IsDigit(text[k])) ++k;
            end = k;
        }
    }
    // from_chars takes no sign of its own: give it the unsigned part.
    const std::string number(text.substr(mantissaStart, end - mantissaStart));
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched in this case, which would turn "1e999" into 0; strtod
    // gives infinity there.
    if (result.ec == std::errc::result_out_of_range) {
        // Already checked to be a plain decimal number, so strtod sees no "inf" or hex here.
        value = std::strtod(number.c_str(), nullptr);
    }
    return negative ? -value : value;
}

std::string IntText(long long value) {
    return std::to_string(value);
}
// Nine significant digits are enough to tell any two floats apart, as 17 are for doubles; the #
// keeps the point and trailing zeros.
std::string FloatText(float value) {
    return Printf("%#.9g", static_cast<double>(value));
}
std::string DoubleText(double value) {
    return Printf("%#.17lg", value);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = DecodeAt(text, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // Splits the 20 bits above 0x10000 into a surrogate pair: 0x1F600 leaves 0xF600,
            // giving 0xD83D and 0xDE00.
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a high surrogate only with a low one right behind it. An unpaired one is written
        // as three bytes of its own, which DecodeAt reads back as the same unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}
