// Texts in the 2D layer's current font: with a drop shadow, and word-wrapped into a box.
//
//   DrawShadowedText("Score", 10, 10, 255, 255, 255, 0, 0, 0);   // white over a black shadow
//   DrawTextBlock("A long text ...", 20, 20, 300, 200, 1 + 4);    // centred both ways
//
// DrawShadowedText draws the shadow one pixel right of and below the text, whatever the scale,
// and leaves the text's colour set (SetDrawColor, alpha 1). DrawTextBlock draws in the current
// colour. Its flags: 1 centres each line in x .. x + width, 2 ends it at x + width (1 wins);
// 4 centres the block in y .. y + height, 8 ends it at y + height (4 wins); without them lines
// start at x and the first line at y. Lines are the font's height apart.
//
// The wrapping: a word runs up to and including the next character of code 32 or less (space,
// tab, line feed, the other control characters), which stays in the line and is measured and
// drawn with it. A word joins the current line while the line with it measures less than the
// width, and always on an empty line (a word wider than the width stands alone); otherwise it
// starts the next line. A word that ends in a line feed and fits ends its line; one that does
// not fit starts a new line as a space and the word, which the next word then continues. A
// width of 0 or less wraps at 100000 and aligns as if the box had no width: flag 1 centres the
// lines on x, flag 2 ends them at x.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

void DrawShadowedText(const std::string& text, int x, int y, int r, int g, int b, int sr, int sg,
                      int sb);
void DrawTextBlock(const std::string& text, float x, float y, float width, float height, int flags);

// The wrapping and placing of DrawTextBlock, measured by the given width function.
using TTextMeasure = std::function<int(std::string_view)>;

struct TTextBlockLine {
    std::string text;
    float x = 0, y = 0;
    bool operator==(const TTextBlockLine&) const = default;
};

std::vector<std::string> WrapTextBlock(std::string_view text, float width,
                                       const TTextMeasure& measure);
std::vector<TTextBlockLine> LayoutTextBlock(std::string_view text, float x, float y, float width,
                                            float height, int flags, int lineHeight,
                                            const TTextMeasure& measure);
