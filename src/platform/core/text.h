// Text conversions of the platform.
//
// Text is UTF-8 std::string. Numbers become texts the way the system shows them: an Int as its
// plain digits, a Float as printf's "%#.9g" of the value widened to double, a Double as
// "%#.17lg". Texts become numbers by rules of our own, never through strtod or atof alone
// (they would take "Infrared" for infinity, "0x10" for sixteen and follow the C locale's
// decimal point). Nothing here calls setlocale.
#pragma once

#include <string>
#include <string_view>

// Upper case, for the Latin, Greek and Cyrillic letters; other characters stay as they are.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// Leading blanks skipped, an optional sign, then "%" and binary digits, "$" and hexadecimal
// digits, or decimal digits, up to the first other character; 0 without digits. Wraps at 32 bits.
int TextToInt(std::string_view text);

// The longest leading decimal number (sign, digits, optional fraction, optional exponent) of the
// text; 0 when the text does not start with one. No blanks are skipped.
double LeadingDecimal(std::string_view text);

std::string IntText(long long value);
std::string FloatText(float value);    // "%#.9g": 14.5 gives 14.5000000
std::string DoubleText(double value);  // "%#.17lg"

// Between UTF-8 and the 16-bit code units that some of the system's rules count in.
// Malformed UTF-8 bytes become the code unit of their own value.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
