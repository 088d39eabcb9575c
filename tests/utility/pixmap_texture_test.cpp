// Pixmap textures without a GL context: names, pixels, frames and the reuse of a texture. The
// uploads are tested under Xvfb (pixmap_texture_gl_test.cpp).
#include "utility/pixmap_texture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/kit/gl_garbage.h"
#include "platform/kit/kit_test_support.h"
#include "platform/pixmap/pixmap.h"

namespace {

using Cells = std::vector<std::optional<TSheetCell>>;

TSheetCell Cell(int x, int y, int width, int height) {
    return {x, y, width, height};
}

TEST(SheetCells, FramesGoRowByRowFromTheFirstFrame) {
    struct Case {
        const char* what;
        int sheetWidth, sheetHeight, frameWidth, frameHeight, first, count;
        Cells want;
    };
    const auto strip = [](int x) { return Cell(x, 0, 32, 32); };
    const Case cases[] = {
        {"a strip from frame 1", 128, 32, 32, 32, 1, 3, {strip(32), strip(64), strip(96)}},
        {"no frame size: the whole sheet", 64, 32, 0, 0, 0, 1, {Cell(0, 0, 64, 32)}},
        // 4 columns, 2 rows: the first frame's row is (5 / 2) mod 2 = 0, not 5 / 4 = 1.
        {"the row of the first frame divides by the rows",
         128,
         64,
         32,
         32,
         5,
         5,
         {Cell(32, 0, 32, 32), Cell(64, 0, 32, 32), Cell(96, 0, 32, 32), Cell(0, 32, 32, 32),
          Cell(32, 32, 32, 32)}},
        // (2 / 2) mod 2 = 1: the first frame stands in row 1 although frame 2 of a row of 4 is in
        // row 0.
        {"frame 2 of 4 columns and 2 rows", 128, 64, 32, 32, 2, 1, {Cell(64, 32, 32, 32)}},
        {"three whole columns of 100 pixels, then a row that is not there",
         100,
         32,
         32,
         32,
         2,
         2,
         {Cell(64, 0, 32, 32), std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SheetCells(c.sheetWidth, c.sheetHeight, c.frameWidth, c.frameHeight, c.first, c.count),
            c.want)
            << c.what;
}

// Each frame asked for keeps its place in the result, and one that is not in the sheet becomes an
// empty entry. Callers can therefore go on indexing by frame.
TEST(SheetCells, FramesOutsideTheSheetAreLeftOut) {
    struct Case {
        const char* what;
        int frameWidth, frameHeight, first, count;
        Cells want;
    };
    // The sheet is 128 x 32 for all cases, so frames of 32 x 32 give four columns and one row.
    // Only a width and height that are both 0 mean the whole sheet; a single 0 yields no frame.
    // Frame -1 is missing, but the count goes on from it to frame 0. A negative count gives an
    // empty list, just as 0 does.
    const Case cases[] = {
        {"wider than the sheet", 200, 32, 0, 2, {std::nullopt, std::nullopt}},
        {"higher than the sheet", 32, 64, 0, 1, {std::nullopt}},
        {"width 0, height given", 0, 32, 0, 1, {std::nullopt}},
        {"height 0, width given", 32, 0, 0, 1, {std::nullopt}},
        {"negative size", -32, -32, 0, 1, {std::nullopt}},
        {"no frames", 32, 32, 0, 0, {}},
        {"a negative count", 32, 32, 0, -4, {}},
        {"past the last row",
         32,
         32,
         2,
         4,
         {Cell(64, 0, 32, 32), Cell(96, 0, 32, 32), std::nullopt, std::nullopt}},
        {"a negative first frame", 32, 32, -1, 2, {std::nullopt, Cell(0, 0, 32, 32)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SheetCells(128, 32, c.frameWidth, c.frameHeight, c.first, c.count), c.want)
            << c.what;
}

// All pixels are alike, so a test can read any of them, even after the pixmap has been stretched.
std::shared_ptr<TPixmap> Filled(int width, int height, int format, int argb) {
    auto pixmap = TPixmap::Create(width, height, format);
    pixmap->ClearPixels(argb);
    return pixmap;
}

class PixmapTexture : public FreshWorld {
  protected:
    // The clock source and the garbage list are shared between tests. A fixed clock left in place
    // would make later texture names depend on the random draw alone, and made-up GL names left in
    // the list could be taken for real ones.
    void TearDown() override {
        SetMillisecsSource(nullptr);
        SharedGlGarbage()->textures.clear();
        FreshWorld::TearDown();
    }
};

TEST_F(PixmapTexture, ARgbPixmapBecomesOneFrameAndStaysAsItWas) {
    auto pixmap = Filled(64, 32, PF_RGB888, 0x00102030);
    auto tex = LoadPixmapTexture(pixmap, 1);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 64);
    EXPECT_EQ(tex->height, 32);
    EXPECT_EQ(tex->no_frames, 1);
    EXPECT_EQ(tex->no_mipmaps, 0);
    EXPECT_EQ(tex->flags, 1);
    // The frame has its entry even without a name. Its pixels stay in frame_pixmaps until there is
    // a context to upload them to.
    EXPECT_EQ(tex->gltex, std::vector<unsigned int>{0}) << "no GL context: no GL name";
    ASSERT_EQ(tex->frame_pixmaps.size(), 1u);
    ASSERT_TRUE(tex->frame_pixmaps[0]) << "the frame waits for the kit to upload it";
    EXPECT_EQ(tex->pixmap->Format(), PF_RGBA8888);
    // Without an alpha flag the conversion to RGBA fills in 255.
    EXPECT_EQ(static_cast<unsigned>(tex->pixmap->ReadPixel(5, 5)), 0xFF102030u);
    EXPECT_EQ(pixmap->Format(), PF_RGB888) << "the caller's pixmap is copied";
    EXPECT_EQ(TextureList.size(), 1u);
    EXPECT_EQ(TextureList[0], tex);
}

TEST_F(PixmapTexture, TheNameIsTheClockAndADrawOfTheSharedGenerator) {
    SetMillisecsSource([] { return 1234; });
    SeedRandom(7);
    // The draw is taken here first and the seed then set again, so the loader must get the same
    // number. The bounds have to be the ones the loader passes, in the same order, or the name
    // would differ.
    const double draw = RandomDouble(1.0, 0.0);
    SeedRandom(7);
    auto tex = LoadPixmapTexture(Filled(4, 4, PF_RGB888, 0), 1);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->file, "pixmap1234" + DoubleText(draw));
    EXPECT_EQ(tex->file_abs, tex->file);
    // Had the loader left the generator alone, this call would return the first number again.
    EXPECT_NE(RandomDouble(1.0, 0.0), draw) << "one draw taken";
}

TEST_F(PixmapTexture, TwoLoadsGiveTwoTexturesUnlessTheirNamesRepeat) {
    auto pixmap = Filled(8, 8, PF_RGB888, 0);
    // Both loads may fall in the same millisecond. It is the random part that keeps the names, and
    // so the textures, apart.
    auto first = LoadPixmapTexture(pixmap, 1);
    auto second = LoadPixmapTexture(pixmap, 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(first->file, second->file);
    EXPECT_EQ(TextureList.size(), 2u);

    // The same clock and seed give the same name: the texture listed under it comes back.
    SetMillisecsSource([] { return 99; });
    SeedRandom(3);
    auto third = LoadPixmapTexture(pixmap, 1);
    SeedRandom(3);
    auto again = LoadPixmapTexture(pixmap, 1);
    // The loader looks for its new name in TextureList before making a texture, so the third and
    // fourth loads share one object and the list grows only from 2 to 3.
    EXPECT_EQ(again, third);
    EXPECT_EQ(TextureList.size(), 3u);
}

TEST_F(PixmapTexture, AlphaComesFromTheChannelsOnlyWhereThePixmapHasNone) {
    struct Case {
        const char* what;
        int format, argb, flags;
        unsigned want;
    };
    // Flag 2 takes the mean of the channels as alpha, but only for formats that carry none. Flag 4
    // makes pure black transparent and leaves any other colour opaque, so a green of 1 is enough
    // for alpha 255.
    const Case cases[] = {
        {"colour only", PF_RGB888, 0x00306090, 1, 0xFF306090u},
        {"alpha from an RGB pixmap: (48 + 96 + 144) / 3", PF_RGB888, 0x00306090, 2, 0x60306090u},
        {"alpha of its own kept", PF_RGBA8888, 0x20306090, 2, 0x20306090u},
        {"BGRA keeps its alpha", PF_BGRA8888, 0x20306090, 2, 0x20306090u},
        {"grey", PF_I8, 0x00505050, 2, 0x50505050u},
        {"masked black", PF_RGB888, 0x00000000, 4, 0x00000000u},
        {"masked, not black", PF_RGB888, 0x00000100, 4, 0xFF000100u},
    };
    for (const Case& c : cases) {
        // 4 x 2 is already a size in powers of two, so no resizing blends the pixel that is read.
        auto pixmap = Filled(4, 2, c.format, c.argb);
        auto tex = LoadPixmapTexture(pixmap, c.flags);
        ASSERT_TRUE(tex) << c.what;
        EXPECT_EQ(static_cast<unsigned>(tex->pixmap->ReadPixel(1, 1)), c.want) << c.what;
        // The frame must show the same alpha as the whole pixmap, so the alpha has to be worked
        // out before the frames are cut.
        EXPECT_EQ(static_cast<unsigned>(tex->frame_pixmaps[0]->ReadPixel(1, 1)), c.want) << c.what;
        EXPECT_EQ(pixmap->Format(), c.format) << c.what;
    }
}

TEST_F(PixmapTexture, FramesArePowersOfTwoAndLeftOutWhereTheyAreNotInThePixmap) {
    auto odd = LoadPixmapTexture(Filled(100, 60, PF_RGB888, 0x00FFFFFF), 1);
    // Each side goes up to the next power of two by itself: 100 to 128 and 60 to 64.
    EXPECT_EQ(odd->width, 128);
    EXPECT_EQ(odd->height, 64);
    EXPECT_EQ(odd->frame_pixmaps[0]->Width(), 128);

    auto pixmap = Filled(128, 32, PF_RGB888, 0);
    auto tooLarge = PixTTexture::LoadAnimTexturePixMap(pixmap, 1, 200, 32, 0, 2);
    // The frame count is what the caller asked for, even when no frame fits. The width comes from
    // a frame that was cut, so it stays 0 here.
    EXPECT_EQ(tooLarge->no_frames, 2);
    EXPECT_EQ(tooLarge->gltex.size(), 2u);
    EXPECT_FALSE(tooLarge->frame_pixmaps[0] || tooLarge->frame_pixmaps[1]);
    EXPECT_EQ(tooLarge->width, 0) << "no frame was cut";

    // A count of 0 or less still gives a texture, but one with no frames and no names.
    auto none = PixTTexture::LoadAnimTexturePixMap(pixmap, 1, 32, 32, 0, 0);
    EXPECT_EQ(none->no_frames, 0);
    EXPECT_TRUE(none->gltex.empty());
    EXPECT_TRUE(PixTTexture::LoadAnimTexturePixMap(pixmap, 1, 32, 32, 0, -1)->gltex.empty());

    // Frame 3 is the last column of the only row, so frame 4 is missing. The width still comes
    // from frame 3.
    auto past = PixTTexture::LoadAnimTexturePixMap(pixmap, 1, 32, 32, 3, 2);
    EXPECT_TRUE(past->frame_pixmaps[0]);
    EXPECT_FALSE(past->frame_pixmaps[1]);
    EXPECT_EQ(past->width, 32);
}

TEST_F(PixmapTexture, AReusedTextureGivesItsGLNamesBack) {
    auto tex = LoadPixmapTexture(Filled(8, 8, PF_RGB888, 0), 1);
    tex->gltex = {5, 0, 7};  // as three uploaded frames would have left it
    // Emptied first, so that the check below sees only the names given back by this load.
    SharedGlGarbage()->textures.clear();
    auto again = PixTTexture::LoadTexturePixMap(Filled(16, 16, PF_RGB888, 0), 1 + 8, tex);
    EXPECT_EQ(again, tex);
    // The 0 in the middle stands for a frame without a GL name, so it must not be handed on for
    // deletion. The other two keep their order.
    EXPECT_EQ(SharedGlGarbage()->textures, (std::vector<unsigned int>{5, 7}));
    // The three old entries are replaced, not extended: the new pixmap is a single frame.
    EXPECT_EQ(tex->gltex, std::vector<unsigned int>{0});
    EXPECT_EQ(tex->width, 16);
    EXPECT_EQ(tex->flags, 9);
    EXPECT_EQ(TextureList.size(), 1u) << "listed once";

    // A texture made elsewhere and not listed joins the list.
    auto unlisted = std::make_shared<TTexture>();
    EXPECT_EQ(PixTTexture::LoadTexturePixMap(Filled(8, 8, PF_RGB888, 0), 1, unlisted), unlisted);
    EXPECT_EQ(TextureList.size(), 2u);
}

TEST_F(PixmapTexture, TheCubeMapFlagGivesTheCubeLoadersAnswerForANameThatIsNoFile) {
    auto pixmap = Filled(48, 8, PF_RGB888, 0x00FFFFFF);
    // Flag 128 passes the generated name on to the cube map loader, which looks for a file. There
    // is none, so the result is null and nothing may be left in TextureList.
    EXPECT_EQ(LoadPixmapTexture(pixmap, 1 + 128), nullptr);
    auto given = std::make_shared<TTexture>();
    // A texture passed in for reuse does not change the answer, and it is not listed either.
    EXPECT_EQ(PixTTexture::LoadTexturePixMap(pixmap, 128, given), nullptr);
    EXPECT_TRUE(TextureList.empty());
}

TEST_F(PixmapTexture, NoPixmapGivesNoTexture) {
    EXPECT_EQ(LoadPixmapTexture(nullptr, 1), nullptr);
    // The brush is made even without a pixmap, so callers must look at its first layer to learn
    // whether the texture loaded.
    auto brush = LoadPixmapBrush(nullptr, 1, 1, 1);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->tex[0], nullptr);
}

TEST_F(PixmapTexture, ABrushCarriesTheTextureOnItsFirstLayer) {
    auto brush = LoadPixmapBrush(Filled(32, 16, PF_RGB888, 0x00FF0000), 1, 4, 4);
    ASSERT_TRUE(brush && brush->tex[0]);
    EXPECT_EQ(brush->no_texs, 1);
    EXPECT_EQ(brush->tex[0]->width, 32);
    // The two 4s passed above do not reach the texture, so a caller who wants it scaled has to do
    // that separately.
    EXPECT_EQ(brush->tex[0]->u_scale, 1.0f) << "the scales are not applied";
    EXPECT_EQ(brush->red, 255.0f);
    EXPECT_EQ(brush->alpha, 1.0f);
    EXPECT_FALSE(brush->tex[1]);
}

}  // namespace
