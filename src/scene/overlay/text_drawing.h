// Multi-line and word-wrapped text of the overlay, in the 2D layer's current font, colour,
// blend and scale (between Begin2D and End2D).
//
//   DrawTextLines("1 Alpha\nG2V", 213, 180, "\n");      // one line under the other
//   DrawTextWrapped(10, 10, 300, 0, "a long text ...");  // wrapped into a 300 pixel column
//
// Positions are not scaled, only the glyphs: DrawTextLines steps down by the font's height
// times UIScale, to match a 2D scale of UIScale; DrawTextWrapped by the unscaled height.
#pragma once

#include <string>

int DrawTextLines(const std::string& text, int x, int y, const std::string& sep);
// height is taken and does not limit the drawing.
int DrawTextWrapped(int x, int y, int width, int height, const std::string& text);
