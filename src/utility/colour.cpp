/*
 * Treats a colour as four 8-bit fields of one int and builds blends, weights and a smear on taking
 * those fields apart and packing them again. BlendChannel clamps its inputs, turns the mode name
 * into an enumerator and passes them to Blended. Some modes there call BlendChannel again by name,
 * so their inner operands are clamped afresh. SmoothPixmap runs MixARGB over neighbouring pixels
 * in place, which makes the order of its loops part of the result.
 */
#include "utility/colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/core/numeric.h"
#include "platform/pixmap/pixmap.h"

namespace {

constexpr int LowestInt = std::numeric_limits<int>::min();

int Channel(int c, int shift) {
    return static_cast<int>((static_cast<std::uint32_t>(c) >> shift) & 255u);
}

int Pack(int a, int r, int g, int b) {
    const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    // An alpha of 128 or more shifted by 24 exceeds the int range, so the shifts are unsigned and
    // the cast back makes such colours negative ints.
    return static_cast<int>(u(a) << 24 | u(r) << 16 | u(g) << 8 | u(b));
}

enum class Blend {
    Add,
    Subtract,
    Average,
    Multiply,
    Overlay,
    Exclusion,
    Negation,
    Difference,
    Darken,
    Lighten,
    Screen,
    Hardlight,
    Lineardodge,
    Linearburn,
    Phoenix,
    Hardmix,
    Vividlight,
    Pinlight,
    Linearlight,
    Softlight,
    Colordodge,
    Colorburn,
    Glow,
    None,
};

// The names stand in the order of the Blend enumerators, because BlendMode casts an index straight
// to the enum. A new mode needs the same place in both lists, ahead of None.
constexpr std::array<std::string_view, 23> BlendNames = {
    "Add",         "Subtract",   "Average",    "Multiply",  "Overlay",    "Exclusion",
    "Negation",    "Difference", "Darken",     "Lighten",   "Screen",     "Hardlight",
    "Lineardodge", "Linearburn", "Phoenix",    "Hardmix",   "Vividlight", "Pinlight",
    "Linearlight", "Softlight",  "Colordodge", "Colorburn", "Glow",
};

Blend BlendMode(std::string_view name) {
    // For an unknown name the search ends at index 23, which is the value of None, and Blended
    // then gives 0.
    const auto found = std::find(BlendNames.begin(), BlendNames.end(), name);
    return static_cast<Blend>(found - BlendNames.begin());
}

// a and b are already clamped to 0..255, so no product leaves 32 bits.
int Blended(int a, int b, Blend mode) {
    switch (mode) {
        case Blend::Add:
            return std::min(255, a + b);
        case Blend::Subtract:
            return a + b < 255 ? 0 : a + b - 255;
        case Blend::Average:
            return (a + b) >> 1;
        case Blend::Multiply:
            return (a * b) >> 6;
        case Blend::Overlay:
            return a < 128 ? (a * b) >> 7 : 255 - (((255 - a) * (255 - b)) >> 7);
        case Blend::Exclusion:
            return a + b - ((a * b) >> 7);
        case Blend::Negation:
            // Rises to 255 where a + b is 255 and falls off on both sides: 200 and 100 give 255 -
            // 45 = 210.
            return 255 - std::abs(255 - a - b);
        case Blend::Difference:
            return std::abs(a - b);
        case Blend::Darken:
            return std::min(a, b);
        case Blend::Lighten:
            return std::max(a, b);
        case Blend::Screen:
            return 255 - (((255 - a) * (255 - b)) >> 8);
        case Blend::Hardlight:
            return b < 128 ? (a * b) >> 7 : 255 - (((255 - b) * (255 - a)) >> 7);
        case Blend::Lineardodge:
            return std::min(a + b, 255);
        case Blend::Linearburn:
            return a + b - 192;
        case Blend::Phoenix:
            return std::min(a, b) - std::max(a, b) + 255;
        case Blend::Hardmix:
            return BlendChannel(a, b, "Vividlight") < 128 ? 0 : 255;
        case Blend::Vividlight:
            // The operands change places: b becomes the base, and a, doubled within its half,
            // becomes a second operand of 0..254. For a = 100, b = 100 this is Colorburn of 100
            // and 200: 255 - 39680 / 200 = 57.
            return a < 128 ? BlendChannel(b, 2 * a, "Colorburn")
                           : BlendChannel(b, 2 * (a - 128), "Colordodge");
        case Blend::Pinlight:
            return a < 128 ? BlendChannel(b, 2 * a, "Darken")
                           : BlendChannel(b, 2 * (a - 128), "Lighten");
        case Blend::Linearlight:
            // The Linearburn half can go below 0, since that mode is not clamped: a = 50, b = 60
            // gives 60 + 100 - 192 = -32.
            return a < 128 ? BlendChannel(b, 2 * a, "Linearburn")
                           : BlendChannel(b, 2 * (a - 128), "Lineardodge");
        case Blend::Softlight: {
            // Mixes a product c and a screen s, with a as the weight of s. For a = 100, b = 200, c
            // is 78 and s is 222, so the result is 78 + (14400 >> 8) = 134.
            const int c = (a * b) >> 8;
            const int s = 255 - (((255 - a) * (255 - b)) >> 8);
            return c + ((a * (s - c)) >> 8);
        }
        case Blend::Colordodge:
            // At b = 255 the divisor would be 0, so that case is answered first; Colorburn at b =
            // 0 and Glow at a = 255 are guarded for the same reason.
            return b == 255 ? 255 : std::min(255, (a * 256) / (255 - b));
        case Blend::Colorburn:
            return b == 0 ? 0 : std::max(0, 255 - ((255 - a) * 256) / b);
        case Blend::Glow:
            return a == 255 ? 255 : std::min(255, (b * b) / (255 - a));
        case Blend::None:
            break;
    }
    return 0;
}

}  // namespace

int GetAlpha(int c) {
    return Channel(c, 24);
}
int GetRed(int c) {
    return Channel(c, 16);
}
int GetGreen(int c) {
    return Channel(c, 8);
}
int GetBlue(int c) {
    return Channel(c, 0);
}
int MakeARGB(int r, int g, int b, int a) {
    return Pack(a, r, g, b);
}
int MakeRGB(int r, int g, int b) {
    return Pack(0, r, g, b);
}

int BlendChannel(int a, int b, std::string_view mode) {
    return Blended(std::clamp(a, 0, 255), std::clamp(b, 0, 255), BlendMode(mode));
}

int GreyValue(int r, int g, int b, std::string_view method) {
    if (method == "Average") return TruncToInt((r + g + b) / 3.0);
    if (method == "Luminosity") {
        // As floats widened to double the weights add up to slightly more than 1, so white (255,
        // 255, 255) still truncates to 255.
        const double red = 0.21f, green = 0.72f, blue = 0.07f;
        return TruncToInt(red * r + green * g + blue * b);
    }
    return 0;
}

int MapRangePow(int value, int min, float power, int max, int outMin, int outMax) {
    const double divisor = std::pow(static_cast<double>(max) - min, static_cast<double>(power));
    // Only a zero divisor returns here. A NaN, as from a negative span with a fractional power,
    // compares unequal to 0 and goes on to TruncToInt. With min 0, max 10, power 2 and output
    // 0..100, the value 5 gives 5 / 100 * 100 = 5.
    if (!(divisor != 0.0)) return LowestInt;
    const double quotient = (static_cast<double>(value) - min) / divisor;
    return TruncToInt(quotient * (static_cast<double>(outMax) - outMin) + outMin);
}

int ChromaWeight(int c) {
    const int r = GetRed(c), g = GetGreen(c), b = GetBlue(c);
    const int chroma = std::max({r, g, b}) - std::min({r, g, b});
    // Full chroma would divide by 0 below. Chroma 85 gives 255 - 63.75, truncated to 191; above
    // 170 the weight is negative.
    if (chroma == 255) return LowestInt;
    return TruncToInt(255.0 - 127.5 * chroma / (255 - chroma));
}

int MixARGB(int c1, int c2, float t) {
    const double keep = t;
    const auto mix = [&](int shift) {
        const double value = Channel(c2, shift) * (1.0 - keep) + Channel(c1, shift) * keep;
        // The mask keeps a channel from spilling into its neighbours in Pack when t lies outside
        // 0..1; the value then wraps, so 300 becomes 44.
        return TruncToInt(value) & 255;
    };
    return Pack(GetAlpha(c1), mix(16), mix(8), mix(0));
}

void SmoothPixmap(TPixmap& pixmap, float t) {
    const int width = pixmap.Width(), height = pixmap.Height();
    const auto mixWith = [&](int x, int y, int nx, int ny) {
        pixmap.WritePixel(x, y, MixARGB(pixmap.ReadPixel(x, y), pixmap.ReadPixel(nx, ny), t));
    };
    // Each pixel mixes with a left neighbour that this pass has already changed, so a colour
    // trails across the whole row: at t = 0.5 a channel of 200, 0, 0, 0 becomes 200, 100, 50, 25.
    // Reversing the loop would limit the reach to one pixel.
    for (int x = 1; x <= width - 1; ++x)
        for (int y = 0; y <= height - 1; ++y) mixWith(x, y, x - 1, y);
    // The return passes start one short of the edge, as the smear has always done.
    for (int x = width - 3; x >= 0; --x)
        for (int y = 0; y <= height - 1; ++y) mixWith(x, y, x + 1, y);
    // The vertical passes work on the result of the horizontal ones, which spreads a colour in
    // both directions.
    for (int x = 0; x <= width - 1; ++x)
        for (int y = 1; y <= height - 1; ++y) mixWith(x, y, x, y - 1);
    for (int x = 0; x <= width - 1; ++x)
        for (int y = height - 3; y >= 0; --y) mixWith(x, y, x, y + 1);
}
