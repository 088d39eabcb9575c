// Textures and sprites from image files (no GL: the pixels wait for the first render).
#include <gtest/gtest.h>

#include "platform/kit/kit.h"
#include "platform/kit/kit_test_support.h"
#include "platform/pixmap/pixmap_io.h"

namespace {

class KitTextureFiles : public FreshWorldInTempDir {
  protected:
    // A sheet whose cell (column, row) of size cell has the red value 10 * (row * columns +
    // column).
    static void WriteSheet(const std::string& path, int columns, int rows, int cell) {
        auto sheet = TPixmap::Create(columns * cell, rows * cell, PF_RGB888);
        for (int y = 0; y < rows * cell; ++y)
            for (int x = 0; x < columns * cell; ++x)
                sheet->WritePixel(x, y,
                                  int(0xFF000000) | (10 * ((y / cell) * columns + x / cell)) << 16);
        ASSERT_TRUE(SavePixmapPNG(sheet, path));
    }
    static int Red(const std::shared_ptr<TPixmap>& p) {
        return p ? (p->ReadPixel(0, 0) >> 16) & 255 : -1;
    }
};

TEST_F(KitTextureFiles, LoadTextureKeepsTheFileAndPixels) {
    WriteSheet("one.png", 1, 1, 8);
    auto tex = LoadTexture("one.png", 1 + 8);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->file, "one.png");
    EXPECT_EQ(tex->flags, 9);
    EXPECT_EQ(tex->width, 8);
    EXPECT_EQ(tex->no_frames, 1);
    EXPECT_EQ(tex->pixmap->Format(), PF_RGBA8888);
    ASSERT_EQ(TextureList.size(), 1u);
    EXPECT_EQ(TextureList[0], tex);
    auto again = LoadTexture("one.png", 1 + 8);  // a texture of its own: its own transform
    ScaleTexture(again, 0.5f, 0.5f);
    EXPECT_EQ(tex->u_scale, 1);
}

TEST_F(KitTextureFiles, AnimationFramesRunAlongRowsThenDown) {
    WriteSheet("strip.png", 4, 1, 32);
    auto strip = LoadAnimTexture("strip.png", 1, 32, 32, 1, 3);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->no_frames, 3);
    EXPECT_EQ(Red(strip->frame_pixmaps[0]), 10);
    EXPECT_EQ(Red(strip->frame_pixmaps[2]), 30);

    WriteSheet("sheet.png", 4, 2, 16);
    auto sheet = LoadAnimTexture("sheet.png", 1, 16, 16, 5, 4);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Red(sheet->frame_pixmaps[0]), 50);  // frame 5: column 1 of row 1
    EXPECT_EQ(Red(sheet->frame_pixmaps[2]), 70);
    EXPECT_EQ(sheet->frame_pixmaps[3], nullptr);  // frame 8 lies past the sheet: blank
    EXPECT_EQ(LoadAnimTexture("missing.png", 1, 16, 16, 0, 1), nullptr);
}

TEST_F(KitTextureFiles, SpritesAndCubeMapsFromFiles) {
    WriteSheet("glow.png", 1, 1, 4);
    auto sprite = LoadSprite("glow.png", 2);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->textures[0], nullptr);
    EXPECT_EQ(sprite->textures[0]->flags, 2);

    WriteSheet("cube.png", 6, 1, 8);
    auto cube = LoadCubeMapTexture("cube.png", 1);
    ASSERT_NE(cube, nullptr);
    EXPECT_TRUE(cube->flags & 128);
    EXPECT_EQ(cube->width, 8);
    EXPECT_EQ(LoadCubeMapTexture("glow.png", 1), nullptr);  // not six faces side by side
    EXPECT_EQ(LoadCubeMapTexture("pixmap12345", 129), nullptr);
}

}  // namespace
