// Pixmap textures under Xvfb: what reaches GL, level by level, read back with glGetTexImage.
#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/pixmap/texture_pixels.h"
#include "utility/pixmap_texture.h"
#include "utility_gl_fixture.h"

namespace {

// One mipmap level as its size and its packed RGBA bytes. The defaulted comparison lets a test
// compare a whole chain of levels at once.
struct Level {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool operator==(const Level&) const = default;
};

// Every level GL holds for the texture name.
std::vector<Level> ReadLevels(unsigned int name) {
    std::vector<Level> levels;
    glBindTexture(GL_TEXTURE_2D, name);
    // The pack settings belong to the context and may have been changed by earlier calls. Rows
    // must follow one another without gaps to fill exactly width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    for (int level = 0;; ++level) {
        // The sizes start at 0, so the loop ends at a level that was never specified, for which GL
        // reports 0, and also at a query that GL rejects without writing a result.
        Level l;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
        if (l.width == 0 || l.height == 0) break;
        l.rgba.resize(static_cast<std::size_t>(l.width) * l.height * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
        levels.push_back(std::move(l));
    }
    return levels;
}

// Copies raw bytes at four per pixel, so the pixmap must already be PF_RGBA8888 for the result to
// match what GL returns. Going row by row through PixelPtr leaves out any padding between rows.
Level AsLevel(const TPixmap& pixmap) {
    Level l{pixmap.Width(), pixmap.Height(), {}};
    for (int y = 0; y < pixmap.Height(); ++y) {
        const std::uint8_t* row = pixmap.PixelPtr(0, y);
        l.rgba.insert(l.rgba.end(), row, row + pixmap.Width() * 4);
    }
    return l;
}

// Red and green run across and down, blue marks the cell: no two pixels alike.
std::shared_ptr<TPixmap> Pattern(int width, int height, int format = PF_RGB888) {
    auto pixmap = TPixmap::Create(width, height, format);
    // In a 128 x 64 pattern, pixel (32, 0) gets red 32 * 255 / 128 = 63, green 0 and blue 30 for
    // cell 1. The second row of cells starts at 4, so the highest blue is 7 * 30 = 210.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixmap->WritePixel(
                x, y,
                (x * 255 / width) << 16 | (y * 255 / height) << 8 | (x / 32 + 4 * (y / 32)) * 30);
    return pixmap;
}

using PixmapTextureGL = UtilityGLTest;

TEST_F(PixmapTextureGL, OneLevelWithoutMipmapsAndEveryHalvingDownToOneWithThem) {
    const auto source = Pattern(64, 32);
    const auto rgba = source->Convert(PF_RGBA8888);
    struct Case {
        int flags;
        std::vector<std::pair<int, int>> sizes;
    };
    // Flags 9 are 1 plus the mipmap flag 8. A side that has reached 1 stays there while the other
    // goes on halving, so 64 x 32 ends with 2 x 1 and 1 x 1.
    const Case cases[] = {
        {1, {{64, 32}}},
        {9, {{64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        auto tex = LoadPixmapTexture(source, c.flags);
        ASSERT_TRUE(tex);
        ASSERT_EQ(tex->gltex.size(), 1u);
        ASSERT_NE(tex->gltex[0], 0u);
        EXPECT_EQ(tex->width, 64);
        EXPECT_EQ(tex->height, 32);
        EXPECT_EQ(tex->no_frames, 1);
        // The base level is not counted: seven sizes give 6 and a single size gives 0.
        EXPECT_EQ(tex->no_mipmaps, static_cast<int>(c.sizes.size()) - 1);
        EXPECT_EQ(source->Format(), PF_RGB888);

        // Each level is the one before it resized, linearly.
        std::vector<Level> want;
        std::shared_ptr<TPixmap> level = rgba;
        for (const auto& [w, h] : c.sizes) {
            if (!want.empty()) level = ResizePixmap(*level, w, h);
            want.push_back(AsLevel(*level));
        }
        EXPECT_EQ(ReadLevels(tex->gltex[0]), want);
    }
    // GL holds an error until it is asked for, so one check at the end covers both cases.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PixmapTextureGL, APixmapOfOtherSizesIsStretchedToPowersOfTwo) {
    const auto source = Pattern(100, 60);
    auto tex = LoadPixmapTexture(source, 1);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 128);
    EXPECT_EQ(tex->height, 64);
    const auto levels = ReadLevels(tex->gltex[0]);
    ASSERT_EQ(levels.size(), 1u);
    // The order matters for an exact match: first the conversion to RGBA, then the stretch from
    // 100 x 60 to the next powers of two.
    EXPECT_EQ(levels[0], AsLevel(*ResizePixmap(*source->Convert(PF_RGBA8888), 128, 64)));
}

TEST_F(PixmapTextureGL, FramesAreTheSheetsCellsEachInATextureOfItsOwn) {
    const auto sheet = Pattern(128, 64)->Convert(PF_RGBA8888);
    // The sheet is converted beforehand because AsLevel needs four bytes per pixel. The arguments
    // are the pixel position of the cell's upper left corner.
    const auto cell = [&](int x, int y) { return AsLevel(*sheet->Window(x, y, 32, 32)); };
    struct Case {
        const char* what;
        int first, count;
        std::vector<Level> want;
    };
    const Case cases[] = {
        {"a strip from frame 1", 1, 3, {cell(32, 0), cell(64, 0), cell(96, 0)}},
        // 4 columns and 2 rows: frame 5 starts in column 1 of row (5 / 2) mod 2 = 0.
        {"the first frame's row", 5, 4, {cell(32, 0), cell(64, 0), cell(96, 0), cell(0, 32)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = PixTTexture::LoadAnimTexturePixMap(sheet, 1, 32, 32, c.first, c.count);
        ASSERT_TRUE(tex);
        ASSERT_EQ(tex->gltex.size(), c.want.size());
        for (std::size_t j = 0; j < c.want.size(); ++j) {
            const auto levels = ReadLevels(tex->gltex[j]);
            // Without the mipmap flag, each frame's texture holds its base level alone.
            ASSERT_EQ(levels.size(), 1u) << "frame " << j;
            EXPECT_EQ(levels[0], c.want[j]) << "frame " << j;
        }
        EXPECT_EQ(tex->width, 32);
    }
}

TEST_F(PixmapTextureGL, FramesOutsideTheSheetGetNoGLName) {
    // The sheet has four columns and one row, so of frames 3, 4 and 5 only frame 3 exists. The
    // others keep their places in gltex with the name 0, so an index still means the same frame.
    auto tex = PixTTexture::LoadAnimTexturePixMap(Pattern(128, 32), 1, 32, 32, 3, 3);
    ASSERT_EQ(tex->gltex.size(), 3u);
    EXPECT_NE(tex->gltex[0], 0u);
    EXPECT_EQ(tex->gltex[1], 0u);
    EXPECT_EQ(tex->gltex[2], 0u);
}

TEST_F(PixmapTextureGL, TwoLoadsAndAReuse) {
    const auto pixmap = Pattern(16, 16);
    auto first = LoadPixmapTexture(pixmap, 1);
    auto second = LoadPixmapTexture(pixmap, 1);
    ASSERT_NE(first->gltex[0], 0u);
    EXPECT_NE(first->gltex[0], second->gltex[0]);

    const unsigned int old = first->gltex[0];
    EXPECT_EQ(PixTTexture::LoadTexturePixMap(Pattern(8, 8), 1, first), first);
    EXPECT_NE(first->gltex[0], 0u);
    // The old name is only queued for deletion at this point. GL cannot hand it out again while it
    // is in use, so the new name must differ.
    EXPECT_NE(first->gltex[0], old);
    RenderWorld();  // the kit deletes the names given back
    EXPECT_FALSE(glIsTexture(old)) << "the old name is not leaked";
    EXPECT_TRUE(glIsTexture(first->gltex[0]));
    // Reusing the first texture must not give back the name of another one made from the same
    // pixmap.
    EXPECT_TRUE(glIsTexture(second->gltex[0]));
}

TEST_F(PixmapTextureGL, TheKitDrawsAMipmappedPixmapTexture) {
    auto camera = CreateCamera();
    CameraViewport(camera, 0, 0, kWidth, kHeight);
    CameraClsColor(camera, 0, 0, 0);
    auto mesh = CreateMesh();
    auto s = CreateSurface(mesh);
    // A square facing the camera, large enough to cover the middle of the view, where the pixel is
    // read. The texture coordinates stretch the whole pixmap over it.
    AddVertex(s, -1, 1, 0, 0, 0);
    AddVertex(s, 1, 1, 0, 1, 0);
    AddVertex(s, 1, -1, 0, 1, 1);
    AddVertex(s, -1, -1, 0, 0, 1);
    AddTriangle(s, 0, 1, 2);
    AddTriangle(s, 0, 2, 3);
    PositionEntity(mesh, 0, 0, 3);
    EntityFX(mesh, 1);
    auto orange = TPixmap::Create(64, 32, PF_RGB888);
    orange->ClearPixels(0x00FF8000);
    // With mipmap filtering, GL treats a texture with a missing level as incomplete and samples it
    // as black. The clear colour is black too, so orange at the centre shows both that the square
    // was drawn and that its levels are complete.
    EntityTexture(mesh, LoadPixmapTexture(orange, 1 + 8));
    RenderWorld();
    const int centre = GrabPixmap(kWidth / 2, kHeight / 2, 1, 1)->ReadPixel(0, 0);
    EXPECT_NEAR(Red(centre), 255, 3);
    EXPECT_NEAR(Green(centre), 128, 3) << "a complete set of levels samples";
    EXPECT_NEAR(Blue(centre), 0, 3);
}

}  // namespace
