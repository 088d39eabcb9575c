// Fonts read from files, measured and rasterised without GL.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics2d/free_type.h"
#include "platform/graphics2d/image_font.h"
#include "platform/graphics2d/square_font.h"
#include "support/temp_dir.h"

namespace {

using FontFile = InTempDir;

void WriteFont(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST_F(FontFile, ARealSizedGlyphIsRasterised) {
    WriteFont("square.ttf", SquareFont());
    const auto face = TFreeTypeFace::Open("square.ttf", 20);
    ASSERT_TRUE(face);
    const auto glyph = face->Render(U'A', true);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->advance, 12.0f) << "600 of 1000 units at 20 pixels";
    EXPECT_EQ(glyph->width, 8);
    EXPECT_EQ(glyph->height, 14);
    EXPECT_EQ(glyph->coverage[glyph->width * 7 + 4], 255) << "inside the square";
}

// A damaged file can declare a glyph of thousands of pixels at a small size; rasterising it
// would take seconds and megabytes for every text that shows the character.
TEST_F(FontFile, AGlyphManyTimesTheFontsSizeIsMeasuredButNotDrawn) {
    WriteFont("huge.ttf", SquareFont(64, 30000, 30000));  // 7500 pixels across at 16
    const auto face = TFreeTypeFace::Open("huge.ttf", 16);
    ASSERT_TRUE(face);
    const auto glyph = face->Render(U'A', true);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->advance, 150.0f) << "600 of 64 units at 16 pixels";
    EXPECT_EQ(glyph->width, 0);
    EXPECT_EQ(glyph->height, 0);
    EXPECT_TRUE(glyph->coverage.empty());
    const auto font = TImageFont::Load("huge.ttf", 16);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->TextWidth("AA"), 300);
}

}  // namespace
