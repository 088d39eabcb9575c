#include "utility/pixmap_generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "noise_tables.h"
#include "platform/pixmap/pixmap.h"
#include "utility/colour.h"
#include "utility/value_noise.h"

namespace {

// Unsigned, so that a pixel with an alpha above 127 compares with literals such as 0xFFFFFFFFu.
unsigned Pixel(const std::shared_ptr<TPixmap>& pixmap, int x, int y) {
    return static_cast<unsigned>(pixmap->ReadPixel(x, y));
}

// Repeats one byte in all four channels, alpha included: 86 gives 0x56565656.
unsigned Grey(unsigned v) {
    return v * 0x01010101u;
}

TEST(PixmapGenerators, FrameHasAFullAlphaBorderAndAFaintInside) {
    auto frame = CreateFramePixmap(4, 255, 0, 0, 200);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Format(), PF_RGBA8888);
    EXPECT_EQ(frame->Pitch(), 16);
    int border = 0, inner = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int alpha = GetAlpha(frame->ReadPixel(x, y));
            border += alpha == 200;
            inner += alpha == 4;
            EXPECT_EQ(GetRed(frame->ReadPixel(x, y)), 255);
        }
    }
    EXPECT_EQ(border, 12);
    EXPECT_EQ(inner, 4);
    EXPECT_EQ(GetAlpha(CreateFramePixmap(4, 0, 0, 0, 40)->ReadPixel(1, 1)), 0);
    EXPECT_EQ(Pixel(CreateFramePixmap(1, 1, 2, 3, 99), 0, 0), 0x63010203u);
    EXPECT_EQ(CreateFramePixmap(0, 1, 2, 3, 99), nullptr);
}

TEST(PixmapGenerators, GlowRisesFromTransparentBlackAtTheCentreToWhite) {
    auto glow = CreateGlowPixmap();
    ASSERT_EQ(glow->Width(), 512);
    ASSERT_EQ(glow->Height(), 512);
    EXPECT_EQ(glow->Pitch(), 2048);
    EXPECT_EQ(Pixel(glow, 255, 255), 0u);
    EXPECT_EQ(Pixel(glow, 0, 0), 0xFFFFFFFFu) << "outside the rings";
    EXPECT_EQ(Pixel(glow, 255, 510), Grey(255));
    // Ring 101 passes over this pixel after ring 100: v = Int(101 / Exp(0.154)).
    EXPECT_EQ(Pixel(glow, 255, 355), Grey(86));
    EXPECT_EQ(Pixel(glow, 300, 300), Grey(53));
    EXPECT_EQ(Pixel(glow, 100, 200), Grey(149));
}

TEST(PixmapGenerators, FadeFallsFromTheCentreAndLeavesTheCornersCleared) {
    auto fade = CreateFadePixmap();
    EXPECT_EQ(fade->Pitch(), 2048);
    EXPECT_EQ(Pixel(fade, 256, 256), Grey(254)) << "ring 1 passes over the centre after ring 0";
    EXPECT_EQ(Pixel(fade, 256, 100), Grey(99));
    EXPECT_EQ(Pixel(fade, 300, 300), Grey(192));
    EXPECT_EQ(Pixel(fade, 256, 511), 0u);
    int unwritten = 0, outsideWritten = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const double distance = std::hypot(x - 256.0, y - 256.0);
            if (distance < 250.0) unwritten += fade->ReadPixel(x, y) == 0;
            if (distance > 258.0) outsideWritten += fade->ReadPixel(x, y) != 0;
        }
    }
    EXPECT_EQ(unwritten, 0) << "the rings cover the disc";
    EXPECT_EQ(outsideWritten, 0) << "the corners start cleared";
}

// Every pixel of the glow and the fade: the sum of each ARGB pixel times its row-major position
// + 1, modulo 2^64, as ring_figures.py beside this test draws them.
std::uint64_t Checksum(const TPixmap& pixmap) {
    std::uint64_t total = 0;
    for (int y = 0; y < pixmap.Height(); ++y)
        for (int x = 0; x < pixmap.Width(); ++x) {
            const std::uint64_t position = static_cast<std::uint64_t>(y) * pixmap.Width() + x;
            total += static_cast<std::uint32_t>(pixmap.ReadPixel(x, y)) * (position + 1);
        }
    return total;
}

TEST(PixmapGenerators, EveryPixelOfTheGlowAndTheFade) {
    EXPECT_EQ(Checksum(*CreateGlowPixmap()), 0xAB5A265CF6477B3Full);
    EXPECT_EQ(Checksum(*CreateFadePixmap()), 0x1340A2EABF922FE6ull);
}

TEST(PixmapGenerators, ColourAndSolidPixmaps) {
    auto colour = CreateColorPixmap(10, 20, 30);
    EXPECT_EQ(colour->Format(), PF_RGB888);
    EXPECT_EQ(colour->Width(), 2);
    EXPECT_EQ(colour->Pitch(), 8) << "rows of 6 bytes aligned to 4";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(Pixel(colour, x, y), 0xFF0A141Eu);

    auto solid = CreateSolidPixmap(2, 10, 20, 30, 0.5f);
    EXPECT_EQ(solid->Format(), PF_RGBA8888);
    EXPECT_EQ(solid->Pitch(), 8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(Pixel(solid, x, y), 0x7F0A141Eu);
}

// With the noise tables empty every Turbulence is 0: f, g, h are 128, 175 and 32.
class NoiseStrip : public ::testing::Test {
  protected:
    void SetUp() override { ClearNoiseTables(); }
    void TearDown() override { ClearNoiseTables(); }
};

TEST_F(NoiseStrip, FadesInAndOutAndKeepsOnlyTheLowByteOfTheAlpha) {
    auto strip = CreateNoiseStripPixmap(128, 1, 0.5f, 0.5f);
    ASSERT_EQ(strip->Width(), 128);
    ASSERT_EQ(strip->Height(), 32);
    EXPECT_EQ(strip->Pitch(), 512);
    for (int y : {0, 31}) {
        EXPECT_EQ(Pixel(strip, 0, y), 0x00202020u) << "rise 0: transparent";
        EXPECT_EQ(Pixel(strip, 64, y), 0xFEFEFEFEu) << "m = 510 gives alpha 254";
        EXPECT_EQ(Pixel(strip, 120, y), 0xF6F9F9F9u) << "fall 31, m 246";
    }
}

// With noise, each column's grey and alpha follow from its three bands; the pixels are worked
// out by noise_figures.py beside this test.
TEST_F(NoiseStrip, TheBandsOfTheNoiseShadeEachColumn) {
    FillMixedNoiseTables();
    auto strip = CreateNoiseStripPixmap(64, 40, 0.37f, 0.5f);
    const struct {
        int column;
        unsigned pixel;
    } cases[] = {{0, 0x001D1D1Du},  {1, 0x303A3A3Au},  {2, 0x6A7B7B7Bu},  {3, 0xA4B5B5B5u},
                 {4, 0xDEE6E6E6u},  {10, 0xCAFEFEFEu}, {30, 0xC2FEFEFEu}, {57, 0x74FEFEFEu},
                 {59, 0x07FEFEFEu}, {60, 0xD1D1D1D1u}, {61, 0x9A9A9A9Au}, {62, 0x63656565u},
                 {63, 0x2D2E2E2Eu}};
    for (const auto& c : cases)
        for (int y : {0, 31})
            EXPECT_EQ(Pixel(strip, c.column, y), c.pixel) << c.column << ", " << y;
}

TEST_F(NoiseStrip, AFadeOfZeroOrOneLeavesThatEndUnfaded) {
    // The last argument is the share of the width at which the fade in ends. At 0 or 1 one of the
    // two fades has no columns, and the strip must still be filled.
    auto noFadeIn = CreateNoiseStripPixmap(128, 1, 0.5f, 0.0f);
    EXPECT_EQ(Pixel(noFadeIn, 0, 0), 0xFEFEFEFEu);
    auto noFadeOut = CreateNoiseStripPixmap(128, 1, 0.5f, 1.0f);
    EXPECT_EQ(Pixel(noFadeOut, 0, 0), 0x00202020u);
    EXPECT_EQ(Pixel(noFadeOut, 127, 0), 0xFEFEFEFEu);
    EXPECT_EQ(CreateNoiseStripPixmap(0, 1, 0.5f, 0.5f), nullptr);
}

}  // namespace
