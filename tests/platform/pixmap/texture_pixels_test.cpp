/*
 * Checks three steps that prepare a pixmap as a texture: alpha derived from brightness, one colour
 * made transparent, and sides stretched to powers of two. The first two deliver RGBA8888, changing
 * such a pixmap in place and leaving other formats untouched in favour of a new one. Comparing the
 * returned pointer with the argument tells the two cases apart.
 */
#include "platform/pixmap/texture_pixels.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(TexturePixels, ApplyAlphaTakesTheTruncatedMeanOfTheChannels) {
    struct Case {
        int format;
        int argb;
        unsigned want;
    };
    const Case cases[] = {
        {PF_RGB888, 0x00300000, 0x10300000u},  // 48 / 3 = 16
        {PF_RGB888, 0x00FFFFFF, 0xFFFFFFFFu},  // white: opaque
        {PF_RGB888, 0x00010101, 0x01010101u},   {PF_RGB888, 0x00020100, 0x01020100u},  // 3 / 3
        {PF_RGBA8888, 0x7F0A0B0C, 0x0B0A0B0Cu},  // an alpha of its own is replaced too
        {PF_I8, 0x00505050, 0x50505050u},
    };
    // For 0x7F0A0B0C the mean is (10 + 11 + 12) / 3 = 11, so alpha becomes 0x0B and the old 0x7F
    // plays no part.
    for (const Case& c : cases) {
        auto pixmap = TPixmap::Create(2, 1, c.format);
        pixmap->WritePixel(1, 0, c.argb);
        auto result = ApplyAlpha(pixmap);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Format(), PF_RGBA8888);
        EXPECT_EQ(static_cast<unsigned>(result->ReadPixel(1, 0)), c.want) << std::hex << c.argb;
        EXPECT_EQ(result == pixmap, c.format == PF_RGBA8888) << "in place only for RGBA8888";
    }
    EXPECT_EQ(ApplyAlpha(nullptr), nullptr);
}

TEST(TexturePixels, MaskPixmapClearsTheAlphaOfExactlyThatColour) {
    auto pixmap = TPixmap::Create(3, 1, PF_RGB888);
    pixmap->WritePixel(0, 0, 0x000000);
    // One step of red away from black, so it must stay opaque: the match has no tolerance.
    pixmap->WritePixel(1, 0, 0x010000);
    pixmap->WritePixel(2, 0, 0x203040);
    auto black = MaskPixmap(pixmap, 0, 0, 0);
    EXPECT_EQ(static_cast<unsigned>(black->ReadPixel(0, 0)), 0x00000000u);
    EXPECT_EQ(static_cast<unsigned>(black->ReadPixel(1, 0)), 0xFF010000u);
    // Changes black itself, so the checks on its earlier state have to come first. Only alpha is
    // cleared; the colour 0x203040 stays.
    auto keyed = MaskPixmap(black, 0x20, 0x30, 0x40);
    EXPECT_EQ(keyed, black) << "RGBA8888 is changed in place";
    EXPECT_EQ(static_cast<unsigned>(keyed->ReadPixel(2, 0)), 0x00203040u);
    EXPECT_EQ(pixmap->Format(), PF_RGB888) << "the RGB original is left alone";
}

TEST(TexturePixels, AdjustPixmapStretchesToTheNextPowersOfTwo) {
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    // A side that is already a power of two stays, so 64 remains 64 while 65 goes to 128. One odd
    // side is enough for a new pixmap, as in 3 x 1.
    const Case cases[] = {{100, 60, 128, 64}, {64, 32, 64, 32}, {1, 1, 1, 1},
                          {3, 1, 4, 1},       {65, 2, 128, 2},  {1, 513, 1, 1024}};
    for (const Case& c : cases) {
        auto pixmap = TPixmap::Create(c.width, c.height, PF_RGBA8888);
        auto adjusted = AdjustPixmap(pixmap);
        ASSERT_TRUE(adjusted);
        EXPECT_EQ(adjusted->Width(), c.wantWidth);
        EXPECT_EQ(adjusted->Height(), c.wantHeight);
        EXPECT_EQ(adjusted == pixmap, c.width == c.wantWidth && c.height == c.wantHeight);
    }
    EXPECT_EQ(AdjustPixmap(nullptr), nullptr);
}

}  // namespace
