// The wrapping and placing of DrawTextBlock, with a font of ten pixels per byte.
#include "utility/text_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts bytes, not letters, so two letters of two UTF-8 bytes each measure 40 pixels.
int TenPerByte(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

using Lines = std::vector<std::string>;

TEST(TextBlock, WordsKeepTheirSeparatorsAndWrapWhereTheLineWouldReachTheWidth) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        Lines want;
    };
    const Case cases[] = {
        {"fits", "a b c", 100, {"a b c"}},
        {"exactly as wide counts as too wide", "aaaa bbbb cccc", 100, {"aaaa ", "bbbb cccc"}},
        {"a pixel more and two words fit", "aaaa bbbb cccc", 101, {"aaaa bbbb ", "cccc"}},
        {"no separator: one line however wide", "abcdefghijkl", 50, {"abcdefghijkl"}},
        {"one character", "x", 50, {"x"}},
        {"a last word of one character", "ab c", 30, {"ab ", "c"}},
        {"tabs and other control characters separate",
         "ab\tcd\x01"
         "ef",
         70,
         {"ab\tcd\x01", "ef"}},
        {"bytes of UTF-8 letters do not", "\xC3\xA4\xC3\xB6 x", 100, {"\xC3\xA4\xC3\xB6 x"}},
        {"a line feed ends the line", "one\ntwo", 100, {"one\n", "two"}},
        {"a last line feed leaves an empty line", "end\n", 100, {"end\n", ""}},
        {"a line feed too wide: an empty first line, then a space and the word",
         "abcdefgh\nxy z",
         50,
         {"", " abcdefgh\n", "xy z"}},
        {"two separators in a row: a word of one", "a  b", 100, {"a  b"}},
        {"no text: one empty line", "", 100, {""}},
        {"no width wraps at 100000", "aaaa bbbb cccc", 0, {"aaaa bbbb cccc"}},
        {"nor does a negative one", "aaaa bbbb cccc", -5, {"aaaa bbbb cccc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapTextBlock(c.text, c.width, TenPerByte), c.want) << c.what;

    const std::string wide(10001, 'w');
    EXPECT_EQ(WrapTextBlock(wide + " " + wide, 0, TenPerByte), (Lines{wide + " ", wide}))
        << "without a width the wrap is at 100000 pixels";
    // Two words of 50,000 pixels make a line exactly 100,000 wide, too wide; a pixel less fits.
    const std::string half = std::string(4999, 'a') + " ";
    const auto onePixelLess = [](std::string_view text) { return TenPerByte(text) - 1; };
    for (float width : {0.0f, -5.0f}) {
        EXPECT_EQ(WrapTextBlock(half + half, width, TenPerByte), (Lines{half, half}));
        EXPECT_EQ(WrapTextBlock(half + half, width, onePixelLess), (Lines{half + half}));
    }
}

struct Placed {
    float x, y;
};

// The origin (100, 50) and the line height of 20 are fixed here, so the expected places below
// differ by box and flags alone.
std::vector<Placed> Places(const std::string& text, float width, float height, int flags) {
    std::vector<Placed> places;
    for (const TTextBlockLine& line :
         LayoutTextBlock(text, 100, 50, width, height, flags, 20, TenPerByte))
        places.push_back({line.x, line.y});
    return places;
}

TEST(TextBlock, LinesAreAlignedInTheBox) {
    // Three lines of 60, 60 and 30 pixels ("aaaaa ", "bbbbb ", "ccc") in a box of 80 x 100
    // at (100, 50), lines 20 pixels apart.
    struct Case {
        const char* what;
        float width;
        int flags;
        std::vector<Placed> want;
    };
    // Centred, a line of 60 starts at 100 + 40 - 30 = 110 and the one of 30 at 100 + 40 - 15 =
    // 125. The trailing space is part of the 60, so the visible word sits 5 pixels left of the
    // true centre.
    const Case cases[] = {
        {"left and top", 80, 0, {{100, 50}, {100, 70}, {100, 90}}},
        {"centred: x + width / 2 - line / 2", 80, 1, {{110, 50}, {110, 70}, {125, 90}}},
        {"right: x + width - line", 80, 2, {{120, 50}, {120, 70}, {150, 90}}},
        {"1 wins over 2", 80, 3, {{110, 50}, {110, 70}, {125, 90}}},
        {"centred vertically: y + 100 / 2 - 60 / 2", 80, 4, {{100, 70}, {100, 90}, {100, 110}}},
        {"bottom: y + 100 - 60", 80, 8, {{100, 90}, {100, 110}, {100, 130}}},
        {"4 wins over 8", 80, 12, {{100, 70}, {100, 90}, {100, 110}}},
    };
    for (const Case& c : cases) {
        const auto got = Places("aaaaa bbbbb ccc", c.width, 100, c.flags);
        // Must stop the test on a mismatch, because the loop indexes the expected places by the
        // number of lines received.
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].x, c.want[i].x) << c.what << ", line " << i;
            EXPECT_FLOAT_EQ(got[i].y, c.want[i].y) << c.what << ", line " << i;
        }
    }
}

TEST(TextBlock, WithoutAWidthLinesAlignOnX) {
    // "one\n" measures 40, "three" 50.
    const auto centred = Places("one\nthree", 0, 0, 1);
    ASSERT_EQ(centred.size(), 2u);
    EXPECT_FLOAT_EQ(centred[0].x, 80);
    EXPECT_FLOAT_EQ(centred[1].x, 75);
    // Right alignment ends each line at x, so the starts are 100 - 40 = 60 and 100 - 50 = 50; a
    // width of -1 acts like 0.
    const auto right = Places("one\nthree", -1, 0, 2);
    EXPECT_FLOAT_EQ(right[0].x, 60);
    EXPECT_FLOAT_EQ(right[1].x, 50);
}

TEST(TextBlock, AnEmptyLastLineCountsForTheBottom) {
    // Two lines of 20 end at the bottom of a box 100 high, so they start at 60 and 80; without the
    // empty line the first would be at 80.
    const auto lines = LayoutTextBlock("a b\n", 0, 0, 100, 100, 8, 20, TenPerByte);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (TTextBlockLine{"a b\n", 0, 60}));
    EXPECT_EQ(lines[1], (TTextBlockLine{"", 0, 80}));
}

}  // namespace
