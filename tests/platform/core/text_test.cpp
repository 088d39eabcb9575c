#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/numeric.h"

namespace {

TEST(Text, TextToInt) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"42", 42}, {"  -17abc", -17}, {"+8", 8},   {"%1011", 11},     {"-%11", -3},  {"$ff", 255},
        {"$1G", 1}, {"abc", 0},        {"", 0},     {"-", 0},          {"\t\n 5", 5}, {"$", 0},
        {"1e5", 1}, {"12.9", 12},      {"%102", 2}, {"4294967297", 1},  // wraps at 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Text, LeadingDecimal) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"14.5000000", 14.5},
        {"0.0170000009", 0.0170000009},
        {"-4.00000000", -4.0},
        {"1.00000000e+10", 1e10},
        {"2.5e-3xyz", 2.5e-3},
        {"7e", 7.0},
        {"7e+", 7.0},
        {"Infrared", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"0x10", 0.0},
        {" 5", 0.0},
        {"", 0.0},
        {"-", 0.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"+3", 3.0},
        {"1614", 1614.0},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingDecimal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(LeadingDecimal("1e999")));
}

TEST(Text, NumberTexts) {
    EXPECT_EQ(FloatText(14.5f), "14.5000000");
    EXPECT_EQ(FloatText(0.02f), "0.0199999996");
    EXPECT_EQ(FloatText(1.0f), "1.00000000");
    EXPECT_EQ(FloatText(-4.0f), "-4.00000000");
    EXPECT_EQ(FloatText(0.017f), "0.0170000009");
    EXPECT_EQ(DoubleText(1.15), "1.1499999999999999");
    EXPECT_EQ(DoubleText(1e17), "1.0000000000000000e+17");
    EXPECT_EQ(IntText(-274), "-274");
}

TEST(Text, UpperAndLowerCoverLatinGreekAndCyrillic) {
    EXPECT_EQ(Upper("alpha centauri 7"), "ALPHA CENTAURI 7");
    EXPECT_EQ(Upper("äöüéÿ"), "ÄÖÜÉŸ");
    EXPECT_EQ(Upper("ß"), "ß");
    EXPECT_EQ(Upper("αβγς"), "ΑΒΓΣ");
    EXPECT_EQ(Upper("звезда"), "ЗВЕЗДА");
    EXPECT_EQ(Upper("łž"), "ŁŽ");
    EXPECT_EQ(Lower("ÄÖÜ VSYNC"), "äöü vsync");
    EXPECT_EQ(Upper("\xff\xfe"), "\xff\xfe") << "malformed bytes pass through";
}

TEST(Text, Utf16RoundTrip) {
    const std::string text = "Grüße €𝄞";
    const std::u16string units = ToUtf16(text);
    EXPECT_EQ(units.size(), 9u);  // the clef is a surrogate pair
    EXPECT_EQ(units[7], 0xD834);
    EXPECT_EQ(ToUtf8(units), text);
}

TEST(Numeric, TruncationIsDefinedForEveryInput) {
    EXPECT_EQ(TruncToInt(2.7), 2);
    EXPECT_EQ(TruncToInt(-2.7), -2);
    EXPECT_EQ(TruncToInt(2147483647.9), 2147483647);
    const int lowest = std::numeric_limits<int>::min();
    EXPECT_EQ(TruncToInt(std::nan("")), lowest);
    EXPECT_EQ(TruncToInt(INFINITY), lowest);
    EXPECT_EQ(TruncToInt(-INFINITY), lowest);
    EXPECT_EQ(TruncToInt(3e9), lowest);
}

}  // namespace
