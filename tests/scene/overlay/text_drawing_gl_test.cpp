// Word-wrapped text under a real GL context: the words land where the column puts them, pixel
// for pixel as the same words drawn one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay_canvas.h"
#include "scene/overlay/text_drawing.h"

namespace {

struct TWordAt {
    std::string word;
    int x, y;  // from the column's corner
};

class WrappedText : public OverlayCanvas {
  protected:
    static constexpr int kX = 40, kY = 30;

    void SetUp() override {
        OverlayCanvas::SetUp();
        font = Media->GetFont("SMALL");
        ASSERT_TRUE(font);
        line = font->Height();
        space = font->TextWidth(" ");
        ASSERT_GT(line, 0);
        ASSERT_GT(space, 0);
    }

    // White text in the font, unscaled, in the overlay.
    std::shared_ptr<TPixmap> Overlay(const std::function<void()>& draw) {
        return Reference(
            "SMALL",
            [&] {
                SetDrawColor(255, 255, 255, 1.0f);
                draw();
            },
            1.0f);
    }
    std::shared_ptr<TPixmap> Wrapped(int width, int height, const std::string& text) {
        return Overlay([&] { EXPECT_EQ(DrawTextWrapped(kX, kY, width, height, text), 0); });
    }
    std::shared_ptr<TPixmap> Words(const std::vector<TWordAt>& words) {
        return Overlay([&] {
            for (const TWordAt& w : words)
                DrawText(w.word, static_cast<float>(kX + w.x), static_cast<float>(kY + w.y));
        });
    }
    int Width(const std::string& word) const { return font->TextWidth(word); }

    std::shared_ptr<TImageFont> font;
    int line = 0, space = 0;
};

TEST_P(WrappedText, ALineBreakInAWordPutsEachPieceOnItsOwnLine) {
    const auto wrapped = Wrapped(ScreenWidth, 0, "one\ntwo three");
    EXPECT_TRUE(
        SamePixels(*wrapped, *Words({{"one", 0, 0}, {"two", 0, line}, {"three", 0, 2 * line}})));
    EXPECT_FALSE(SamePixels(*wrapped, *Words({})));
}

TEST_P(WrappedText, AWordThatWouldCrossTheColumnsEdgeStartsTheNextLine) {
    // Words a space apart; "cc" ends exactly at the edge of a column as wide as the three.
    const int bb = Width("aa") + space, cc = bb + Width("bb") + space;
    const int fits = cc + Width("cc");
    EXPECT_TRUE(SamePixels(*Wrapped(fits, 0, "aa bb cc"),
                           *Words({{"aa", 0, 0}, {"bb", bb, 0}, {"cc", cc, 0}})));
    EXPECT_TRUE(SamePixels(*Wrapped(fits - 1, 0, "aa bb cc"),
                           *Words({{"aa", 0, 0}, {"bb", bb, 0}, {"cc", 0, line}})));
    // A tab separates like a blank (where no blank comes first); two blanks in a row break the
    // line; the height limits nothing.
    EXPECT_TRUE(SamePixels(*Wrapped(fits, 0, "aa\tbb\tcc"),
                           *Words({{"aa", 0, 0}, {"bb", bb, 0}, {"cc", cc, 0}})));
    EXPECT_TRUE(SamePixels(*Wrapped(fits, 1, "aa bb  cc"),
                           *Words({{"aa", 0, 0}, {"bb", bb, 0}, {"cc", 0, line}})));
}

TEST_P(WrappedText, AWordWiderThanTheColumnStartsALineDownEvenAtTheTop) {
    EXPECT_TRUE(SamePixels(*Wrapped(Width("wide") - 1, 0, "wide"), *Words({{"wide", 0, line}})));
    EXPECT_TRUE(SamePixels(*Wrapped(Width("wide"), 0, "wide"), *Words({{"wide", 0, 0}})));
}

// The parts one under the other, each the font's height times UIScale below the last, truncated
// from step to step; the glyphs scaled by the 2D scale, the positions not.
TEST_P(WrappedText, TextLinesStepDownByTheFontHeightTimesTheUIScale) {
    const auto scaled = [&](const std::function<void()>& draw) {
        return Overlay([&] {
            SetScale(UIScale, UIScale);
            draw();
        });
    };
    const auto next = [&](int y) {
        return static_cast<int>(static_cast<float>(y) + static_cast<float>(line) * UIScale);
    };
    const int y1 = next(kY), y2 = next(y1), y3 = next(y2);
    ASSERT_GT(y1, kY);
    const auto parts = [&](const std::vector<std::pair<const char*, int>>& at) {
        return scaled([&] {
            for (const auto& [text, y] : at) DrawText(text, kX, static_cast<float>(y));
        });
    };
    const auto lines = [&](const std::string& text, const std::string& sep) {
        return scaled([&] { EXPECT_EQ(DrawTextLines(text, kX, kY, sep), 0); });
    };
    EXPECT_TRUE(SamePixels(*lines("one two", "\n"), *parts({{"one two", kY}})));
    EXPECT_TRUE(SamePixels(*lines("one\n\ntwo", "\n"), *parts({{"one", kY}, {"two", y2}})));
    EXPECT_TRUE(SamePixels(*lines("one--two--", "--"), *parts({{"one", kY}, {"two", y1}})));
    // A last empty line still steps: the next part would start at y3.
    EXPECT_TRUE(SamePixels(*lines("a\nb\n\nc", "\n"), *parts({{"a", kY}, {"b", y1}, {"c", y3}})));
}

INSTANTIATE_TEST_SUITE_P(Screens, WrappedText, ::testing::Values(TScreenSize{800, 450}));

}  // namespace
