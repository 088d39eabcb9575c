// Colour packing, channel blend modes and colour measures.
//
//   int c = MakeARGB(255, 128, 0, 255);        // A<<24 | R<<16 | G<<8 | B
//   int g = GetGreen(c);                       // 128
//   int v = BlendChannel(100, 200, "Overlay"); // 156
//
// Packing does not mask its arguments: a value outside 0..255 spills into the neighbouring
// channels (the arithmetic is unsigned 32-bit, so every input is defined). Only BlendChannel
// clamps its inputs; an unknown blend mode name (names are compared with their case) gives 0.
#pragma once

#include <string_view>

class TPixmap;

int GetAlpha(int c);
int GetRed(int c);
int GetGreen(int c);
int GetBlue(int c);
int MakeARGB(int r, int g, int b, int a);
int MakeRGB(int r, int g, int b);

// One of the 23 modes "Add", "Subtract", "Average", "Multiply", "Overlay", "Exclusion",
// "Negation", "Difference", "Darken", "Lighten", "Screen", "Hardlight", "Lineardodge",
// "Linearburn", "Phoenix", "Hardmix", "Vividlight", "Pinlight", "Linearlight", "Softlight",
// "Colordodge", "Colorburn", "Glow". "Multiply" and "Linearburn" are not clamped: their results
// run to 1016 and from -192 to 318.
int BlendChannel(int a, int b, std::string_view mode);

// method "Average" or "Luminosity"; any other name gives 0.
int GreyValue(int r, int g, int b, std::string_view method);

// Only the input span is raised to the power. A span whose power is 0 (equal bounds) or not a
// number gives the lowest Int, as an infinite quotient would.
int MapRangePow(int value, int min, float power, int max, int outMin, int outMax);

// 255 for grey, falling with the chroma (hi - lo of red, green, blue); 0 at chroma 170. At full
// chroma (255) the weight is minus infinity, given as the lowest Int.
int ChromaWeight(int c);

// t weights c1: t = 1 gives c1's red, green and blue, t = 0 c2's; the alpha is always c1's.
int MixARGB(int c1, int c2, float t);

// Smears the pixmap in place, horizontally and then vertically; t = 1 leaves it unchanged.
void SmoothPixmap(TPixmap& pixmap, float t);
