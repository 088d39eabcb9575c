#include "base/format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text.h"

namespace {

TEST(Format, FormatNumber) {
    struct Case {
        double value;
        int decimals;
        int group;
        const char* text;
    };
    // Dots group the thousands and a comma starts the decimals, which are cut, not rounded:
    // 5778.96 with one decimal gives "5.778,9", and 1.15, stored slightly below that value, gives
    // "1,1". 1e16 is still written in full, without decimals even when one is asked for, while
    // 1e17 takes the exponent form. On the small side 0.0001 stays plain and 5e-5 does not.
    const Case cases[] = {
        {5778, 0, 1, "5.778"},
        {5778.96, 0, 1, "5.778"},
        {5778.96, 1, 1, "5.778,9"},
        {6.96e8, 0, 1, "696.000.000"},
        {4.6e9, 0, 1, "4.600.000.000"},
        {1234567.891, 1, 1, "1.234.567,8"},
        {-123456, 0, 1, "-123.456"},
        {-1234.5, 1, 1, "-1.234,5"},
        {0, 0, 1, "0"},
        {0, 1, 1, "0,0"},
        {0.0001, 1, 0, "0,0"},
        {1e16, 0, 1, "10.000.000.000.000.000"},
        {1e16, 1, 1, "10.000.000.000.000.000"},
        {1e17, 0, 1, "1x10^17"},
        {1.5e20, 1, 1, "1,5x10^20"},
        {5e-5, 1, 0, "5,0x10^-5"},
        {2.5e-7, 0, 1, "2x10^-7"},
        {1.15, 1, 0, "1,1"},
        {0.1, 1, 0, "0,1"},
        {123456, 0, 0, "123456"},
        {-123, 0, 1, "-123"},
        {1.5e20, 20, 1, "1,5000000000000000x10^20"},  // never runs into the exponent
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.group), c.text)
            << c.value << " " << c.decimals << " " << c.group;
}

TEST(Format, PaddingAndGrouping) {
    EXPECT_EQ(FormatMs("7", 3), "  7ms");
    EXPECT_EQ(FormatMs("1234", 3), "1234ms");
    EXPECT_EQ(PadSpaces("€", 3), "  €") << "lengths count code units";
    EXPECT_EQ(PadLeft("5", 3, "0"), "005");
    EXPECT_EQ(PadLeft("12345", 3, "0"), "12345");
    EXPECT_EQ(PadRight("ab", 4, "."), "ab..");
    EXPECT_EQ(GroupDigits("1234567", ","), "1,234,567");
    EXPECT_EQ(GroupDigits("123", ","), "123");
    EXPECT_EQ(GroupDigits("", ","), "");
    EXPECT_EQ(GroupThousands("-1234"), "-1.234");
    EXPECT_EQ(GroupThousands("1234567"), "1.234.567");
    EXPECT_EQ(GroupThousands("-123"), "-123");
    // The sign is the text's value; the first character, whatever it is, makes way for the "-".
    EXPECT_EQ(GroupThousands(" -1234"), "--1.234");
    EXPECT_EQ(GroupThousands("-0"), "-0") << "a value of 0 is not negative";
    EXPECT_EQ(GroupThousands("0"), "0");
    EXPECT_EQ(GroupThousands("0000"), "0.000");
    EXPECT_EQ(GroupThousands("-x1234"), "-x1.234");
}

TEST(Format, FormatFixedTruncatesTheFloatsDigits) {
    EXPECT_EQ(FormatFixed(2.5f, 1), "2.5");
    // The float nearest 3.05 lies just below it, at about 3.04999995, so cutting after two
    // decimals gives 3.04.
    EXPECT_EQ(FormatFixed(3.05f, 2), "3.04");
    EXPECT_EQ(FormatFixed(7.009f, 3), "7.008");
    // Asking for no decimals still leaves one, and it reads 0 rather than the value's own 7.
    EXPECT_EQ(FormatFixed(3.7f, 0), "3.0");
    EXPECT_EQ(FormatFixed(0.5f, 3), "0.500");
}

TEST(Format, DigitAndBinaryTexts) {
    EXPECT_EQ(DigitsToInt("a1b2c3"), 123);
    EXPECT_EQ(DigitsToInt("-12"), 12);
    // Parsing stops at the first character that is not 0 or 1, so only "101" counts.
    EXPECT_EQ(ParseBinary("1012"), 5);
    EXPECT_EQ(ParseBinary("abc"), 0);
    EXPECT_EQ(BinaryDigitsToInt("1011"), 11);
    // Digits are not checked here: each is added to twice the sum so far, 1 * 2 + 2 = 4.
    EXPECT_EQ(BinaryDigitsToInt("12"), 4);
}

// Encoded text holds one character per UTF-8 byte, so its UTF-16 units can be compared with plain
// byte values.
std::u16string Units(const std::string& text) {
    return ToUtf16(text);
}
std::string FromUnits(std::u16string units) {
    return ToUtf8(units);
}

TEST(Format, Utf8OfEachCodeUnit) {
    EXPECT_EQ(Units(EncodeUTF8("é")), (std::u16string{195, 169}));
    EXPECT_EQ(Units(EncodeUTF8("€")), (std::u16string{226, 130, 172}));
    EXPECT_EQ(Units(EncodeUTF8("𝄞")).size(), 6u) << "a surrogate pair is two sequences";
    EXPECT_EQ(DecodeUTF8(FromUnits({195, 169})), "é");
    EXPECT_EQ(DecodeUTF8(FromUnits({226, 130, 172})), "€");
    // Every lead 1110xxxx: U+1000 (E1 80 80) and U+FFFF (EF BF BF).
    EXPECT_EQ(Units(DecodeUTF8(FromUnits({0xE1, 0x80, 0x80, 0xEF, 0xBF, 0xBF}))),
              (std::u16string{0x1000, 0xFFFF}));
    EXPECT_EQ(Units(DecodeUTF8(FromUnits({0xC3, 0xA9, 0xDF, 0xBF}))),
              (std::u16string{0xE9, 0x7FF}));
    EXPECT_EQ(Units(DecodeUTF8(FromUnits({195, 65}))), (std::u16string{195, 65}));
    EXPECT_EQ(DecodeUTF8(FromUnits({226, 130})), "");
    EXPECT_EQ(DecodeUTF8(FromUnits({169})), "");
    EXPECT_EQ(DecodeUTF8(EncodeUTF8("Grüße €")), "Grüße €");
}

// A lead byte 1111xxxx expects three continuation bytes; the character is the low 16 bits of
// their 18 payload bits, so U+1F600 (F0 9F 98 80: 011111 011000 000000) comes out as U+F600.
TEST(Format, Utf8FourByteLeadKeepsTheLow16BitsOfItsContinuations) {
    struct Case {
        std::u16string bytes, text;
    };
    const Case cases[] = {
        {{0xF0, 0x9F, 0x98, 0x80}, {0xF600}},
        {{0xF4, 0x8F, 0xBF, 0xBF, 0x41}, {0xFFFF, 0x41}},
        {{0xF8, 0x80, 0x80, 0x81}, {0x0001}},  // every lead beginning 1111 takes three
        {{0xF0, 0x9F, 0x41}, {0xF0, 0x41}},    // broken: its lead, then the byte afresh
        {{0xF0, 0x9F, 0x98}, {}},              // cut short: dropped
        {{0xF0, 0xC3, 0xA9}, {0xF0, 0xE9}},    // broken by a new lead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.bytes.begin(), c.bytes.end())));
        EXPECT_EQ(Units(DecodeUTF8(FromUnits(c.bytes))), c.text);
    }
}

TEST(Format, FileDateOfAMissingFileIsTheEpoch) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(FileDateText("/no/such/file", "%Y-%m-%d %H:%M:%S"), "1970-01-01 00:00:00");
}

}  // namespace
