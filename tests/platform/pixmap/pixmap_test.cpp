/*
 * Pushes known colours through pixmaps of six formats and compares the bytes, pitches and colours
 * that come out. A colour travels as one int laid out as 0xAARRGGBB: WritePixel packs it into the
 * pixmap's own format and ReadPixel widens it again, which makes that pair the yardstick for
 * ConvertPixels and for the results of Convert, Copy and ResizePixmap. Copies hold pixels of their
 * own, while a window writes through to the pixmap it was cut from. Refused requests give an empty
 * result instead of a pixmap. Each test builds its own pixmaps, so no order between tests matters.
 */
#include "platform/pixmap/pixmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// One row of the table below. The length of bytes doubles as the expected BytesPerPixel, so it
// must hold exactly one pixel.
struct FormatCase {
    int format;
    std::vector<std::uint8_t> bytes;  // 0x80402010 written, as it lies in memory
    // The colour left after packing. A channel the format lacks reads as 0xFF: A8 turns 0x80402010
    // into 0x80FFFFFF, RGB888 turns it into 0xFF402010.
    std::uint32_t readBack;
};

class PixelFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PixelFormats, WriteStoresTheFormatsByteOrderAndReadGivesArgb) {
    const FormatCase& c = GetParam();
    auto pixmap = TPixmap::Create(3, 2, c.format);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->Format(), c.format);
    EXPECT_EQ(BytesPerPixel(c.format), static_cast<int>(c.bytes.size()));
    // This is the last pixel of the second row, so both the column step and the pitch enter its
    // address. All four channels differ, which exposes a swapped pair.
    pixmap->WritePixel(2, 1, static_cast<int>(0x80402010u));
    const std::uint8_t* p = pixmap->PixelPtr(2, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(p, p + c.bytes.size()), c.bytes);
    EXPECT_EQ(static_cast<std::uint32_t>(pixmap->ReadPixel(2, 1)), c.readBack);
    // Works because the alpha written is 0x80: reading 0xFF then means that the format stores
    // none.
    EXPECT_EQ(FormatHasAlpha(c.format), (c.readBack >> 24) != 0xFF);
}

// Grey keeps the truncated mean of red, green and blue: (0x40 + 0x20 + 0x10) / 3 = 0x25.
INSTANTIATE_TEST_SUITE_P(
    AllSix, PixelFormats,
    ::testing::Values(FormatCase{PF_I8, {0x25}, 0xFF252525u},
                      FormatCase{PF_A8, {0x80}, 0x80FFFFFFu},
                      FormatCase{PF_BGR888, {0x10, 0x20, 0x40}, 0xFF402010u},
                      FormatCase{PF_RGB888, {0x40, 0x20, 0x10}, 0xFF402010u},
                      FormatCase{PF_BGRA8888, {0x10, 0x20, 0x40, 0x80}, 0x80402010u},
                      FormatCase{PF_RGBA8888, {0x40, 0x20, 0x10, 0x80}, 0x80402010u}));

TEST(Pixmap, CreateRejectsEmptySizesAndUnknownFormatsAndAlignsRows) {
    EXPECT_FALSE(TPixmap::Create(0, 4, PF_RGB888));
    EXPECT_FALSE(TPixmap::Create(4, -1, PF_RGB888));
    EXPECT_FALSE(TPixmap::Create(4, 4, 0));
    EXPECT_FALSE(TPixmap::Create(4, 4, 7));
    // Five RGB888 pixels fill 15 bytes. The default alignment pads the row to 16, an alignment of
    // 1 keeps 15, and an alignment of 8 takes five I8 bytes to 8.
    EXPECT_EQ(TPixmap::Create(5, 2, PF_RGB888)->Pitch(), 16);
    EXPECT_EQ(TPixmap::Create(5, 2, PF_RGB888, 1)->Pitch(), 15);
    EXPECT_EQ(TPixmap::Create(5, 2, PF_I8, 8)->Pitch(), 8);
    auto pixmap = TPixmap::Create(5, 2, PF_RGB888);
    EXPECT_EQ(pixmap->PixelPtr(0, 1) - pixmap->PixelPtr(0, 0), 16);
}

TEST(Pixmap, AccessOutsideReadsZeroAndWritesNothing) {
    auto pixmap = TPixmap::Create(2, 2, PF_RGBA8888);
    pixmap->ClearPixels(0x11223344);
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(pixmap->PixelPtr(x, y), nullptr);
        EXPECT_EQ(pixmap->ReadPixel(x, y), 0);
        // All bits set, so a write that landed on a real pixel would break the 0x11223344 fill
        // checked below.
        pixmap->WritePixel(x, y, -1);
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(pixmap->ReadPixel(x, y), 0x11223344);
}

TEST(Pixmap, ConvertPixelsGoesThroughArgb) {
    // The second pixel is red with alpha 0 and still arrives as full red: dropping alpha does not
    // scale the colour.
    const std::uint8_t rgba[] = {0x40, 0x20, 0x10, 0x80, 0xFF, 0x00, 0x00, 0x00};
    std::uint8_t bgr[6] = {};
    ConvertPixels(rgba, PF_RGBA8888, bgr, PF_BGR888, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(bgr, bgr + 6),
              (std::vector<std::uint8_t>{0x10, 0x20, 0x40, 0x00, 0x00, 0xFF}));
    const std::uint8_t grey[] = {7, 200};
    std::uint8_t back[8] = {};
    ConvertPixels(grey, PF_I8, back, PF_BGRA8888, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 8),
              (std::vector<std::uint8_t>{7, 7, 7, 255, 200, 200, 200, 255}));
    std::uint8_t untouched[4] = {1, 2, 3, 4};
    ConvertPixels(rgba, PF_RGBA8888, untouched, 9, 1);
    EXPECT_EQ(untouched[0], 1) << "an unknown format converts nothing";
}

// Rows convert as pixel after pixel through ARGB would, in every pair of formats (the same
// format included).
TEST(Pixmap, ConvertPixelsAgreesWithReadAndWritePixelInEveryPair) {
    constexpr int kCount = 37;
    // Counting through the formats needs their constants to be consecutive; a gap would make
    // Create return nothing and the writes below dereference it.
    for (int from = PF_I8; from <= PF_RGBA8888; ++from)
        for (int to = PF_I8; to <= PF_RGBA8888; ++to) {
            auto source = TPixmap::Create(kCount, 1, from);
            auto expected = TPixmap::Create(kCount, 1, to);
            // The unsigned product wraps modulo 2^32, which spreads varied values over all four
            // channels, and the second term gives each source format a different pattern.
            for (int x = 0; x < kCount; ++x)
                source->WritePixel(x, 0,
                                   static_cast<int>(0x9E3779B9u * (x + 1) + 0x1234567u * from));
            for (int x = 0; x < kCount; ++x) expected->WritePixel(x, 0, source->ReadPixel(x, 0));
            std::vector<std::uint8_t> row(kCount * BytesPerPixel(to));
            ConvertPixels(source->PixelPtr(0, 0), from, row.data(), to, kCount);
            // Only the bytes of the 37 pixels are compared, as row has no padding while a pixmap's
            // row may end in some.
            EXPECT_TRUE(std::equal(row.begin(), row.end(), expected->PixelPtr(0, 0)))
                << "from " << from << " to " << to;
        }
}

TEST(Pixmap, CopyAndConvertHaveTheirOwnPixels) {
    auto pixmap = TPixmap::Create(3, 3, PF_BGRA8888);
    pixmap->ClearPixels(static_cast<int>(0x80FF8040u));
    auto copy = pixmap->Copy();
    auto rgb = pixmap->Convert(PF_RGB888);
    ASSERT_TRUE(copy && rgb);
    EXPECT_EQ(copy->Format(), PF_BGRA8888);
    EXPECT_EQ(rgb->Format(), PF_RGB888);
    // Must come after Copy and Convert: the old colour still being there in both shows that
    // neither shares this pixel.
    pixmap->WritePixel(1, 1, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(copy->ReadPixel(1, 1)), 0x80FF8040u);
    EXPECT_EQ(static_cast<std::uint32_t>(rgb->ReadPixel(1, 1)), 0xFFFF8040u);
    EXPECT_FALSE(pixmap->Convert(0));
}

TEST(Pixmap, WindowSharesPixelsAndIsClipped) {
    auto pixmap = TPixmap::Create(20, 10, PF_RGB888);
    pixmap->ClearPixels(0);
    auto window = pixmap->Window(4, 2, 5, 3);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Width(), 5);
    EXPECT_EQ(window->Height(), 3);
    // A window steps through its parent's rows, so it keeps the parent's pitch although its own
    // rows are shorter.
    EXPECT_EQ(window->Pitch(), pixmap->Pitch());
    window->WritePixel(0, 0, 0x123456);
    EXPECT_EQ(pixmap->ReadPixel(4, 2), static_cast<int>(0xFF123456u));
    EXPECT_EQ(window->ReadPixel(5, 0), 0) << "the window ends where it was cut";

    // Offsets add up and the size is cut to the window, not to the whole pixmap: from (1, 1) a 5 x
    // 3 window leaves 4 x 2, and the inner origin is (4 + 1, 2 + 1) = (5, 3) in the pixmap.
    auto inner = window->Window(1, 1, 100, 100);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Width(), 4);
    EXPECT_EQ(inner->Height(), 2);
    inner->WritePixel(0, 0, 0x654321);
    EXPECT_EQ(pixmap->ReadPixel(5, 3), static_cast<int>(0xFF654321u));

    // Columns -3 to 1 are asked for and only 0 and 1 exist, hence a width of 2; the rows go the
    // same way. When nothing remains, as with columns -10 to -6, there is no window at all.
    auto clipped = pixmap->Window(-3, -3, 5, 5);
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->Width(), 2);
    EXPECT_EQ(clipped->Height(), 2);
    EXPECT_FALSE(pixmap->Window(20, 0, 5, 5));
    EXPECT_FALSE(pixmap->Window(0, 0, 0, 5));
    EXPECT_FALSE(pixmap->Window(-10, 0, 5, 5));
}

TEST(Pixmap, WindowWithAHugeSizeReachesTheEdgeInsteadOfWrapping) {
    auto pixmap = TPixmap::Create(20, 10, PF_I8);
    // Adding 10 + INT_MAX would overflow an int, so the clipping has to do without that sum. What
    // is left is 20 - 10 = 10 columns and 10 - 5 = 5 rows.
    auto window = pixmap->Window(10, 5, INT_MAX, INT_MAX);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Width(), 10);
    EXPECT_EQ(window->Height(), 5);
}

TEST(Pixmap, ResizeFiltersBilinearlyPerChannel) {
    auto pixmap = TPixmap::Create(2, 1, PF_RGBA8888);
    pixmap->WritePixel(0, 0, 0x00000000);
    pixmap->WritePixel(1, 0, static_cast<int>(0xFFFFFFFFu));
    auto wide = ResizePixmap(*pixmap, 4, 2);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->Format(), PF_RGBA8888);
    // Pixel centres at -0.25, 0.25, 0.75, 1.25 of the source, clamped to its edge pixels.
    const std::uint32_t expected[] = {0x00000000u, 0x40404040u, 0xBFBFBFBFu, 0xFFFFFFFFu};
    // A quarter of 255 is 63.75 and gives 0x40, three quarters are 191.25 and give 0xBF, so
    // results round to nearest. Alpha blends like the colours and does not weight them. With a
    // single source row, both output rows are equal.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(static_cast<std::uint32_t>(wide->ReadPixel(x, y)), expected[x])
                << x << "," << y;

    auto same = ResizePixmap(*wide, 4, 2);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(same->ReadPixel(x, 1), wide->ReadPixel(x, 1));
    EXPECT_FALSE(ResizePixmap(*pixmap, 0, 3));
}

TEST(Pixmap, ResizeReadsOnlyTheWindow) {
    auto pixmap = TPixmap::Create(8, 8, PF_I8);
    pixmap->ClearPixels(static_cast<int>(0xFFFFFFFFu));
    // Black cut out of white: a wrong origin, or a step that ignored the parent's pitch, would
    // bring white into the result.
    auto window = pixmap->Window(2, 2, 4, 4);
    window->ClearPixels(0);
    auto small = ResizePixmap(*window, 2, 2);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Format(), PF_I8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(small->ReadPixel(x, y), static_cast<int>(0xFF000000u));
}

}  // namespace
