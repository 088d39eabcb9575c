#include "scene/overlay/text_layout.h"

#include <gtest/gtest.h>

#include "scene/overlay/overlay_lines.h"

namespace {

const std::vector<std::string> kBlanks = {" ", "\t"};

struct TokenCase {
    std::string text;
    std::vector<std::string> separators;
    std::string token, rest;
};

// The first separator in the list that occurs anywhere in the text decides the cut. If none
// occurs, the whole text is the token; with no usable separator the token is empty and the text
// stays as it was, so a loop that runs until the text is empty would not end.
TEST(NextToken, TriesTheSeparatorsInTheirOrderNotByPosition) {
    const TokenCase cases[] = {
        {"a b\tc", kBlanks, "a", "b\tc"},
        {"b\tc", kBlanks, "b", "c"},
        {"c", kBlanks, "c", ""},
        {"a\tb c", kBlanks, "a\tb", "c"},  // the space is found first, so the earlier tab stays
        {" a", kBlanks, "", "a"},
        {"\r\nx", {"\r\n", "\n"}, "", "x"},
        {"", kBlanks, "", ""},
        {"a b", {}, "", "a b"},
        {"a b", {""}, "", "a b"},  // an empty separator is none
        {"a b", {"", " "}, "a", "b"},
        {"Grüße aus", kBlanks, "Grüße", "aus"},
    };
    for (const TokenCase& c : cases) {
        // A copy, because NextToken cuts the token and its separator off the string it is given.
        std::string s = c.text;
        EXPECT_EQ(NextToken(s, c.separators), c.token) << c.text;
        EXPECT_EQ(s, c.rest) << c.text;
    }
}

// A text with n separators gives n + 1 parts, so a trailing one adds an empty part and an empty
// text is still one part.
TEST(SplitAtSeparator, EverySeparatorStartsAPartEvenAnEmptyOne) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(SplitAtSeparator("one line", "\n"), Parts{"one line"});
    EXPECT_EQ(SplitAtSeparator("a\n\nb", "\n"), (Parts{"a", "", "b"}));
    EXPECT_EQ(SplitAtSeparator("a\nb\n", "\n"), (Parts{"a", "b", ""}));
    EXPECT_EQ(SplitAtSeparator("", "\n"), Parts{""});
    EXPECT_EQ(SplitAtSeparator("a--b-c", "--"), (Parts{"a", "b-c"}));
    EXPECT_EQ(SplitAtSeparator("a\nb", ""), Parts{"a\nb"});
}

TEST(WrapWords, LineBreaksFollowEveryPieceOfATokenThatHeldOne) {
    using Words = std::vector<std::string>;
    // Blanks are split first: the token "one\ntwo" holds a break, so both its pieces get an empty
    // word after them, while "three" gets none.
    EXPECT_EQ(WrapWords("one\ntwo three"), (Words{"one", "", "two", "", "three"}));
    EXPECT_EQ(WrapWords("a\r\nb"), (Words{"a", "", "b", ""}));
    EXPECT_EQ(WrapWords("a  b"), (Words{"a", "", "b"})) << "two blanks: an empty word";
    EXPECT_EQ(WrapWords("a\n\nb"), (Words{"a", "", "b", ""})) << "empty pieces are dropped";
    EXPECT_EQ(WrapWords(""), Words{});
}

// Ten pixels per byte.
int Measure(std::string_view word) {
    return static_cast<int>(word.size()) * 10;
}

TEST(LayoutWrappedWords, WordsFlowIntoTheColumnAndBreakWhereTheyWouldCrossIt) {
    using Placed = std::vector<TPlacedWord>;
    // The column is too wide to matter here; each empty word alone moves the next word down by the
    // line height of 20.
    EXPECT_EQ(LayoutWrappedWords(WrapWords("one\ntwo three"), 1000, 20, Measure),
              (Placed{{"one", 0, 0}, {"two", 0, 20}, {"three", 0, 40}}));
    // "aa bb" is 50 wide with its space: fits 50, not 49.
    EXPECT_EQ(LayoutWrappedWords(WrapWords("aa bb cc"), 50, 20, Measure),
              (Placed{{"aa", 0, 0}, {"bb", 30, 0}, {"cc", 0, 20}}));
    EXPECT_EQ(LayoutWrappedWords(WrapWords("aa bb"), 49, 20, Measure),
              (Placed{{"aa", 0, 0}, {"bb", 0, 20}}));
    // A word wider than the column moves down a line even at the start of one.
    EXPECT_EQ(LayoutWrappedWords(WrapWords("toolong"), 30, 20, Measure),
              (Placed{{"toolong", 0, 20}}));
}

// Two points for each of the four edges, so every corner appears twice.
TEST(RectLineVertices, TopRightBottomLeft) {
    using Points = std::array<TLinePoint, 8>;
    EXPECT_EQ(RectLineVertices(0, 0, 10, 5),
              (Points{{{0, 0}, {10, 0}, {10, 0}, {10, 5}, {0, 5}, {10, 5}, {0, 0}, {0, 5}}}));
}

}  // namespace
