#include "utility/colour.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/pixmap/pixmap.h"

namespace {

// One row of the table: two channel values, the mode and the result. The result is a plain int
// because some modes leave the channel range, such as Linearburn with 0 + 0 - 192 = -192.
struct BlendCase {
    int a;
    int b;
    const char* mode;
    int expected;
};

class BlendChannelTable : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendChannelTable, GivesTheWorkedValue) {
    const BlendCase& c = GetParam();
    EXPECT_EQ(BlendChannel(c.a, c.b, c.mode), c.expected) << c.a << " " << c.mode << " " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendChannelTable,
    ::testing::Values(BlendCase{300, -5, "Add", 255},  // inputs clamp first
                      BlendCase{100, 50, "Add", 150}, BlendCase{200, 100, "Subtract", 45},
                      BlendCase{100, 100, "Subtract", 0}, BlendCase{3, 6, "Average", 4},
                      BlendCase{255, 255, "Multiply", 1016},  // shift by 6, unclamped
                      BlendCase{128, 128, "Multiply", 256}, BlendCase{100, 200, "Overlay", 156},
                      BlendCase{200, 100, "Overlay", 189}, BlendCase{100, 200, "Exclusion", 144},
                      BlendCase{200, 100, "Negation", 210}, BlendCase{100, 200, "Difference", 100},
                      BlendCase{100, 200, "Darken", 100}, BlendCase{100, 200, "Lighten", 200},
                      BlendCase{100, 200, "Screen", 222}, BlendCase{100, 200, "Hardlight", 189},
                      BlendCase{200, 100, "Lineardodge", 255}, BlendCase{0, 0, "Linearburn", -192},
                      BlendCase{255, 255, "Linearburn", 318}, BlendCase{100, 200, "Phoenix", 155},
                      BlendCase{100, 200, "Hardmix",
                                255},  // Vividlight gives Colorburn(200, 200) = 185
                      BlendCase{50, 60, "Hardmix", 0}, BlendCase{200, 100, "Vividlight", 230},
                      BlendCase{100, 200, "Vividlight", 185}, BlendCase{100, 50, "Pinlight", 50},
                      BlendCase{200, 50, "Pinlight", 144}, BlendCase{100, 50, "Linearlight", 58},
                      BlendCase{200, 100, "Linearlight", 244},
                      BlendCase{100, 200, "Softlight", 134}, BlendCase{0, 255, "Colordodge", 255},
                      BlendCase{37, 255, "Colordodge", 255}, BlendCase{100, 100, "Colordodge", 165},
                      BlendCase{255, 0, "Colorburn", 0}, BlendCase{100, 200, "Colorburn", 57},
                      BlendCase{0, 100, "Colorburn", 0},  // 255 - 652, raised to 0
                      BlendCase{255, 7, "Glow", 255}, BlendCase{100, 100, "Glow", 64},
                      // At the switch-over values the second formula applies.
                      BlendCase{100, 128, "Hardlight", 102},
                      BlendCase{128, 100, "Linearlight", 100}, BlendCase{50, 200, "Pinlight", 100},
                      BlendCase{200, 200, "Glow", 255},
                      BlendCase{10, 20, "multiply", 0},  // names keep their case
                      BlendCase{10, 20, "", 0}));

// The arguments run red, green, blue, alpha, though alpha ends up in the top byte. Red 256 is bit
// 8 shifted by 16, which is bit 24, the lowest bit of alpha.
TEST(Colour, PackingSpillsUnmaskedValuesIntoTheNeighbouringChannel) {
    const int c = MakeARGB(255, 128, 0, 255);
    EXPECT_EQ(GetAlpha(c), 255);
    EXPECT_EQ(GetRed(c), 255);
    EXPECT_EQ(GetGreen(c), 128);
    EXPECT_EQ(GetBlue(c), 0);
    EXPECT_EQ(static_cast<unsigned>(c), 0xFFFF8000u);

    const int spilled = MakeARGB(256, 0, 0, 0);
    EXPECT_EQ(GetAlpha(spilled), 1);
    EXPECT_EQ(GetRed(spilled), 0);
    EXPECT_EQ(static_cast<unsigned>(MakeARGB(-1, 0, 0, 0)), 0xFFFF0000u);
    EXPECT_EQ(static_cast<unsigned>(MakeARGB(0, 0, 0, 1024)), 0u) << "alpha 1024 leaves 32 bits";
    EXPECT_EQ(static_cast<unsigned>(MakeRGB(1, 2, 3)), 0x00010203u);
    EXPECT_EQ(GetAlpha(-1), 255) << "a logical shift";
}

TEST(Colour, GreyValue) {
    EXPECT_EQ(GreyValue(10, 20, 30, "Average"), 20);
    // 31 / 3 is cut to 10, not rounded.
    EXPECT_EQ(GreyValue(10, 10, 11, "Average"), 10);
    // The single-precision weights sum to slightly more than 1.
    EXPECT_EQ(GreyValue(100, 100, 100, "Luminosity"), 100);
    EXPECT_EQ(GreyValue(255, 0, 0, "Luminosity"), 53);
    EXPECT_EQ(GreyValue(10, 20, 30, "average"), 0);
    EXPECT_EQ(GreyValue(10, 20, 30, "Lightness"), 0);
}

// Chroma is the largest channel minus the smallest. The values fit 255 - 127.5 * chroma / (255 -
// chroma): chroma 85 gives 255 - 63.75, cut to 191, and 254 gives 255 - 32385 = -32130. At 255 the
// divisor is zero, and the lowest int is expected instead of a trap.
TEST(Colour, ChromaWeightFallsWithTheChromaAndHasNoDivisionByZero) {
    EXPECT_EQ(ChromaWeight(MakeRGB(90, 90, 90)), 255);
    EXPECT_EQ(ChromaWeight(MakeRGB(10, 95, 50)), 191);    // chroma 85
    EXPECT_EQ(ChromaWeight(MakeRGB(0, 170, 100)), 0);     // chroma 170
    EXPECT_EQ(ChromaWeight(MakeRGB(0, 254, 0)), -32130);  // chroma 254
    EXPECT_EQ(ChromaWeight(MakeRGB(255, 0, 0)), std::numeric_limits<int>::min());
}

TEST(Colour, MapRangePowRaisesOnlyTheSpan) {
    EXPECT_EQ(MapRangePow(5, 0, 1.0f, 10, 0, 100), 50);
    EXPECT_EQ(MapRangePow(5, 0, 2.0f, 10, 0, 100), 5);  // 5 / 10^2 * 100
    EXPECT_EQ(MapRangePow(5, 0, 0.0f, 10, 0, 100), 500) << "a span to the power 0 is 1";
    EXPECT_EQ(MapRangePow(1, 0, 1.0f, 1, 0, 10), 10);
    EXPECT_EQ(MapRangePow(3, 3, 1.0f, 3, 0, 100), std::numeric_limits<int>::min());
}

TEST(Colour, MixARGBWeightsTheFirstColourAndKeepsItsAlpha) {
    const int c1 = MakeARGB(200, 100, 0, 10);
    const int c2 = MakeARGB(0, 50, 255, 250);
    EXPECT_EQ(MixARGB(c1, c2, 1.0f), c1);
    EXPECT_EQ(MixARGB(c1, c2, 0.0f), MakeARGB(0, 50, 255, 10));
    // Blue is 127.5 cut to 127. Alpha stays 10 from the first colour even at weight 0, where the
    // other channels come wholly from the second.
    EXPECT_EQ(MixARGB(c1, c2, 0.5f), MakeARGB(100, 75, 127, 10));
}

class Smoothing : public ::testing::Test {
  protected:
    std::shared_ptr<TPixmap> Row(std::initializer_list<int> reds) {
        auto pixmap = TPixmap::Create(static_cast<int>(reds.size()), 1, PF_RGBA8888);
        int x = 0;
        for (int red : reds) pixmap->WritePixel(x++, 0, MakeARGB(red, 0, 0, 255));
        return pixmap;
    }
    static std::string Reds(const TPixmap& pixmap) {
        std::string reds;
        for (int x = 0; x < pixmap.Width(); ++x)
            reds += std::to_string(GetRed(pixmap.ReadPixel(x, 0))) + " ";
        return reds;
    }
};

// The smoothing works in place, so each mix uses a neighbour that has already been changed. That
// is why 200 fades as 100, 50, 25 along the row instead of stopping after one pixel.
TEST_F(Smoothing, ReadsPixelsItChangedAndStartsTheReturnPassShortOfTheEdge) {
    auto row = Row({0, 0, 0, 200});
    SmoothPixmap(*row, 0.5f);
    // Forward: 0 0 0 100. Back from x = 1 (not 2): column 2 keeps 0, column 1 mixes with it.
    EXPECT_EQ(Reds(*row), "0 0 0 100 ");

    row = Row({200, 0, 0, 0});
    SmoothPixmap(*row, 0.5f);
    // Forward 200 100 50 25, then back from x = 1: 75, then x = 0: 137.
    EXPECT_EQ(Reds(*row), "137 75 50 25 ");
}

// Four passes over a 4 x 5 pixmap, worked out pixel by pixel with MixARGB's formula: red r, green
// 3r mod 256, blue 255 - r, alpha 255.
TEST_F(Smoothing, EveryPassOverAWholePixmap) {
    const int reds[5][4] = {{0, 40, 80, 200},
                            {250, 10, 0, 60},
                            {30, 120, 220, 5},
                            {90, 0, 160, 240},
                            {15, 200, 35, 100}};
    auto pixmap = TPixmap::Create(4, 5, PF_RGBA8888);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) {
            const int r = reds[y][x];
            pixmap->WritePixel(x, y, MakeARGB(r, r * 3 % 256, 255 - r, 255));
        }
    SmoothPixmap(*pixmap, 0.75f);
    const unsigned expected[5][4] = {{0xFF2838D5, 0xFF2C6CD1, 0xFF40ABBD, 0xFF90756D},
                                     {0xFF868977, 0xFF3D51BF, 0xFF3950C3, 0xFF4F7BAD},
                                     {0xFF4D5BAF, 0xFF5B5AA1, 0xFF907F6C, 0xFF555BA7},
                                     {0xFF4E2AAF, 0xFF3C3AC0, 0xFF839B7A, 0xFFACA551},
                                     {0xFF3333C9, 0xFF704C8C, 0xFF5070AD, 0xFF6F548E}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(x, y)), expected[y][x])
                << x << ", " << y;
}

TEST_F(Smoothing, WeightOneLeavesThePixmapAndOneColumnRunsOnlyVertically) {
    auto row = Row({10, 200, 30});
    SmoothPixmap(*row, 1.0f);
    EXPECT_EQ(Reds(*row), "10 200 30 ");

    auto column = TPixmap::Create(1, 3, PF_RGBA8888);
    column->WritePixel(0, 0, MakeARGB(200, 0, 0, 255));
    SmoothPixmap(*column, 0.5f);
    // Rows 1 and 2 keep their downward values 100 and 50. A return pass that reached row 1 would
    // turn it into (100 + 50) / 2 = 75.
    EXPECT_EQ(GetRed(column->ReadPixel(0, 1)), 100);
    EXPECT_EQ(GetRed(column->ReadPixel(0, 2)), 50);
}

}  // namespace
