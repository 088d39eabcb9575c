// RenderWorld under a real GL context: pixels read back and probed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "platform/kit/gl_test_context.h"
#include "platform/kit/kit.h"
#include "platform/pixmap/texture_pixels.h"

namespace {

constexpr int kSize = 64;

class KitRender : public KitGLTest<kSize, kSize> {
  protected:
    static std::array<int, 4> Pixel(int x, int y) { return context_->Pixel(x, y); }
    static std::array<int, 4> Centre() { return Pixel(kSize / 2, kSize / 2); }

    // A full-bright square of half-size h facing the camera at depth z.
    static std::shared_ptr<TMesh> Square(float z, float h, float r, float g, float b,
                                         Ref<TEntity> parent = nullptr) {
        auto mesh = CreateMesh(parent);
        auto s = CreateSurface(mesh);
        AddVertex(s, -h, h, 0, 0, 0);
        AddVertex(s, h, h, 0, 1, 0);
        AddVertex(s, h, -h, 0, 1, 1);
        AddVertex(s, -h, -h, 0, 0, 1);
        AddTriangle(s, 0, 1, 2);  // clockwise as the camera sees it: the front
        AddTriangle(s, 0, 2, 3);
        PositionEntity(mesh, 0, 0, z);
        EntityColor(mesh, r, g, b);
        EntityFX(mesh, 1);
        return mesh;
    }
};

void ExpectColour(const std::array<int, 4>& pixel, int r, int g, int b, int tolerance = 3) {
    EXPECT_NEAR(pixel[0], r, tolerance);
    EXPECT_NEAR(pixel[1], g, tolerance);
    EXPECT_NEAR(pixel[2], b, tolerance);
}

TEST_F(KitRender, ClearsToTheCameraColourAndDrawsFrontFaces) {
    CameraClsColor(camera_, 0, 0, 255);
    auto front = Square(5, 1, 255, 0, 0);
    RenderWorld();
    ExpectColour(Centre(), 255, 0, 0);
    ExpectColour(Pixel(1, 1), 0, 0, 255);
    TurnEntity(front, 0, 180, 0);  // its back to the camera: culled
    RenderWorld();
    ExpectColour(Centre(), 0, 0, 255);
    EntityFX(front, 1 + 16);  // no culling
    RenderWorld();
    ExpectColour(Centre(), 255, 0, 0);
}

TEST_F(KitRender, RenderOrders) {
    auto nearer = Square(5, 1, 255, 0, 0);
    auto backdrop = Square(50, 60, 0, 255, 0);
    EntityOrder(backdrop, 1000);  // drawn first, without depth test: stays behind
    RenderWorld();
    ExpectColour(Centre(), 255, 0, 0);
    ExpectColour(Pixel(2, 2), 0, 255, 0);

    auto overlay = Square(80, 40, 0, 0, 255);
    EntityOrder(overlay, -1);  // drawn last, without depth test: over the nearer square
    RenderWorld();
    ExpectColour(Centre(), 0, 0, 255);
    auto last = Square(90, 40, 255, 255, 0);
    EntityOrder(last, -2);  // -1 before -2
    RenderWorld();
    ExpectColour(Centre(), 255, 255, 0);
}

TEST_F(KitRender, BlendModes) {
    Square(20, 10, 100, 100, 100);
    auto additive = Square(10, 1, 50, 60, 70);
    EntityBlend(additive, 3);
    RenderWorld();
    ExpectColour(Centre(), 150, 160, 170);  // brightens

    EntityBlend(additive, 1);
    EntityColor(additive, 200, 0, 100);
    EntityAlpha(additive, 0.5f);
    RenderWorld();
    ExpectColour(Centre(), 150, 50, 100);  // mixes half and half

    EntityBlend(additive, 2);
    EntityAlpha(additive, 1);
    EntityColor(additive, 128, 255, 0);
    RenderWorld();
    ExpectColour(Centre(), 50, 100, 0);  // multiplies

    EntityAlpha(additive, 7);  // out of range: clamped, and 1 means opaque
    EntityBlend(additive, 1);
    EntityColor(additive, 510, -5, 20);
    RenderWorld();
    ExpectColour(Centre(), 255, 0, 20);
}

TEST_F(KitRender, VertexColoursReplaceTheEntityColourAndTakeItsAlpha) {
    auto mesh = Square(5, 1, 0, 0, 255);
    auto s = GetSurface(mesh, 1);
    for (int i = 0; i < 4; ++i) VertexColor(s, i, 0, 510, 0, 1);
    EntityFX(mesh, 1 + 2);
    RenderWorld();
    ExpectColour(Centre(), 0, 255, 0);
    EntityAlpha(mesh, 0.5f);  // over black: half the vertex colour
    RenderWorld();
    ExpectColour(Centre(), 0, 128, 0);
    for (int i = 0; i < 4; ++i) VertexColor(s, i, 255, 0, 0, 0.5f);  // changed after upload
    EntityAlpha(mesh, 1);
    EntityFX(mesh, 1 + 2 + 32);
    RenderWorld();
    ExpectColour(Centre(), 128, 0, 0);
}

TEST_F(KitRender, AHiddenParentHidesItsChildren) {
    auto parent = CreatePivot();
    auto child = Square(5, 1, 255, 0, 0, parent);
    HideEntity(parent);
    RenderWorld();
    ExpectColour(Centre(), 0, 0, 0);
    ShowEntity(parent);
    RenderWorld();
    ExpectColour(Centre(), 255, 0, 0);
    HideEntity(camera_);  // a hidden camera draws nothing
    CameraClsColor(camera_, 9, 9, 9);
    RenderWorld();
    ExpectColour(Centre(), 255, 0, 0);
}

// A texture two texels wide (or high): white, then black.
std::shared_ptr<TTexture> WhiteBlack(int flags, bool across) {
    auto tex = CreateTexture(across ? 2 : 1, across ? 1 : 2, flags);
    tex->pixmap->WritePixel(0, 0, int(0xFFFFFFFF));
    tex->pixmap->WritePixel(across ? 1 : 0, across ? 0 : 1, int(0xFF000000));
    return tex;
}

TEST_F(KitRender, ClampFlagsHoldTheEdgeTexel) {
    // Texture coordinates 0..2 across the square: at the probe u (or v) is 1.25, which repeats
    // to the white texel and clamps to the black one.
    const struct {
        int flags;
        bool across;
        int expected;
    } cases[] = {{1, true, 255},  {1 + 16, true, 0},  {1 + 32, true, 255},
                 {1, false, 255}, {1 + 32, false, 0}, {1 + 16, false, 255}};
    for (const auto& c : cases) {
        auto mesh = Square(5, 5, 255, 255, 255);
        auto s = GetSurface(mesh, 1);
        for (int i = 0; i < 4; ++i) VertexTexCoords(s, i, VertexU(s, i) * 2, VertexV(s, i) * 2);
        EntityTexture(mesh, WhiteBlack(c.flags, c.across));
        RenderWorld();
        // Square from pixel 0 to 64 (half-size 5 at depth 5 fills 64 pixels): 1.25 of 2 is 5/8.
        auto pixel = c.across ? Pixel(40, 32) : Pixel(32, 40);
        ExpectColour(pixel, c.expected, c.expected, c.expected, 40);
        FreeEntity(mesh);
    }
}

TEST_F(KitRender, TwoLayersWithBlendFiveDouble) {
    auto mesh = Square(5, 2, 255, 255, 255);
    auto grey = CreateTexture(1, 1);
    grey->pixmap->WritePixel(0, 0, int(0xFF646464));  // 100
    auto white = CreateTexture(1, 1);
    white->pixmap->WritePixel(0, 0, int(0xFFFFFFFF));
    TextureBlend(white, 5);
    EntityTexture(mesh, grey, 0, 0);
    RenderWorld();
    ExpectColour(Centre(), 100, 100, 100);
    EntityTexture(mesh, white, 0, 1);
    RenderWorld();
    ExpectColour(Centre(), 200, 200, 200);
    TextureBlend(white, 3);  // add
    RenderWorld();
    ExpectColour(Centre(), 255, 255, 255);
}

TEST_F(KitRender, MaskedTexturesDropTheirBlackTexels) {
    Square(20, 40, 0, 0, 255);
    auto mesh = Square(5, 5, 255, 255, 255);
    auto image = TPixmap::Create(2, 1, PF_RGB888);
    image->WritePixel(0, 0, int(0xFFFFFFFF));
    image->WritePixel(1, 0, int(0xFF000000));
    EntityTexture(mesh, TextureFromPixmap(*image, 1 + 4 + 16 + 32, "masked"));
    RenderWorld();
    ExpectColour(Pixel(8, 32), 255, 255, 255);
    ExpectColour(Pixel(56, 32), 0, 0, 255);  // the black half: the square behind shows
}

TEST_F(KitRender, PositionTextureShiftsTheImage) {
    auto mesh = Square(5, 5, 255, 255, 255);
    auto tex = WhiteBlack(1 + 16 + 32, true);
    EntityTexture(mesh, tex);
    RenderWorld();
    ExpectColour(Pixel(8, 32), 255, 255, 255);  // u = 1/8: white
    PositionTexture(tex, -0.75f, 0);            // coordinates + 0.75: the black texel
    RenderWorld();
    ExpectColour(Pixel(8, 32), 0, 0, 0);
}

TEST_F(KitRender, WireframeDrawsLinesAndLeavesTheFillModeAsFound) {
    Square(5, 3, 255, 0, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    Wireframe(1);
    RenderWorld();
    ExpectColour(Pixel(40, 24), 0, 0, 0);  // inside the square, off its edges and diagonal
    int lit = 0;
    for (int y = 0; y < kSize; ++y) lit += Pixel(32, y)[0] > 128;
    EXPECT_GE(lit, 2);  // the top and bottom edges (and the diagonal) cross this column
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);

    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);  // left by other code
    Wireframe(0);
    RenderWorld();
    ExpectColour(Centre(), 255, 0, 0);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

TEST_F(KitRender, SpritesFaceTheCameraInModeOneOnly) {
    auto sprite = CreateSprite();
    PositionEntity(sprite, 0, 0, 5);
    RotateEntity(sprite, 0, 90, 0);  // edge-on to the camera by its own orientation
    EntityColor(sprite, 0, 255, 0);
    EntityFX(sprite, 1);
    RenderWorld();
    ExpectColour(Centre(), 0, 255, 0);  // mode 1: turned to the camera anyway
    SpriteViewMode(sprite, 2);
    RenderWorld();
    ExpectColour(Centre(), 0, 0, 0);
    RotateEntity(sprite, 0, 0, 0);  // mode 2 facing the camera by itself
    ScaleSprite(sprite, 0.5f, 0.5f);
    RenderWorld();
    ExpectColour(Centre(), 0, 255, 0);
    ExpectColour(Pixel(10, 32), 0, 0, 0);  // half-size 0.5 at depth 5: 6 pixels wide
}

TEST_F(KitRender, MeshesLandWhereCameraProjectSays) {
    PositionEntity(camera_, 1, -2, -3);
    RotateEntity(camera_, -5, -10, 15);
    const Vec3 points[] = {{2, 1, 8}, {-2, -1, 6}, {1, -3, 9}};
    for (const Vec3& p : points) {
        auto dot = Square(0, 0.6f, 255, 0, 0);
        PositionEntity(dot, float(p.x), float(p.y), float(p.z));
        PointEntity(dot, camera_);
        EntityFX(dot, 1 + 16);
        RenderWorld();
        CameraProject(camera_, float(p.x), float(p.y), float(p.z));
        ExpectColour(Pixel(int(ProjectedX()), int(ProjectedY())), 255, 0, 0);
        FreeEntity(dot);
    }
}

TEST_F(KitRender, DirectGLAfterRenderWorldLandsWhereTheKitDraws) {
    PositionEntity(camera_, 3, 4, -2);
    RotateEntity(camera_, 10, 20, 5);
    Square(5, 1, 255, 0, 0);  // something drawn, so that the state is a drawing's
    RenderWorld();
    const float point[3] = {5, 6, 12};
    CameraProject(camera_, point[0], point[1], point[2]);
    glDisable(GL_DEPTH_TEST);
    glPointSize(3);
    glColor4f(0, 1, 0, 1);
    glBegin(GL_POINTS);
    glVertex3f(point[0], point[1], -point[2]);
    glEnd();
    ExpectColour(Pixel(int(ProjectedX()), int(ProjectedY())), 0, 255, 0);
}

TEST_F(KitRender, ChangedVerticesAndTrianglesReachTheGPU) {
    auto mesh = Square(5, 1, 255, 255, 255);
    auto s = GetSurface(mesh, 1);
    RenderWorld();
    ExpectColour(Centre(), 255, 255, 255);
    // What the draw used went up and is no longer pending; what it did not use waits.
    EXPECT_TRUE(s->Changed(kAttribPosition).Empty());
    EXPECT_FALSE(s->TrianglesChanged());
    EXPECT_FALSE(s->Changed(kAttribNormal).Empty());  // full-bright: no normals needed
    EXPECT_FALSE(s->Changed(kAttribColour).Empty());  // no vertex colours in use
    VertexTexCoords(s, 2, 0, 0);
    RenderWorld();
    EXPECT_FALSE(s->Changed(kAttribUV0).Empty());  // untextured: the coordinates wait
    for (int i = 0; i < 4; ++i) VertexCoords(s, i, VertexX(s, i) + 10, VertexY(s, i), 0);
    RenderWorld();
    ExpectColour(Centre(), 0, 0, 0);
    ClearSurface(s);
    int a = AddVertex(s, -1, 1, 0), b = AddVertex(s, 1, 1, 0), c = AddVertex(s, 0, -1, 0);
    AddTriangle(s, a, b, c);
    for (int i = 0; i < 50; ++i) AddVertex(s, 0, 0, 0);  // grows past the buffer's room
    RenderWorld();
    ExpectColour(Centre(), 255, 255, 255);
}

TEST_F(KitRender, LightsLightMeshesWithoutFullBright) {
    auto mesh = Square(5, 2, 255, 255, 255);
    EntityFX(mesh, 0);
    UpdateNormals(mesh);
    RenderWorld();
    int ambientOnly = Centre()[0];
    EXPECT_NEAR(ambientOnly, 127, 4);
    CreateLight(1);  // shining along +z, onto the square's front
    RenderWorld();
    EXPECT_EQ(Centre()[0], 255);
}

// The kit halves mipmap levels itself instead of asking the renderer, which waits for each
// level in turn: every level is the one the renderer would have made, byte for byte.
TEST_F(KitRender, HalvedMipmapLevelsAreTheRenderersOwn) {
    std::mt19937 random(3);
    const std::pair<int, int> sizes[] = {{256, 256}, {512, 64}, {16, 128}, {1, 32}, {64, 1}};
    for (const auto& [width, height] : sizes) {
        auto pixels = TPixmap::Create(width, height, PF_RGBA8888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels->WritePixel(x, y, static_cast<int>(random()));
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels->PixelPtr(0, 0));
        glGenerateMipmap(GL_TEXTURE_2D);
        int level = 0;
        for (auto half = HalfPixmap(*pixels); half; half = HalfPixmap(*half)) {
            ++level;
            std::vector<std::uint8_t> theirs(static_cast<std::size_t>(half->Width()) *
                                             half->Height() * 4);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            const std::uint8_t* ours = half->PixelPtr(0, 0);
            EXPECT_TRUE(std::equal(theirs.begin(), theirs.end(), ours))
                << width << "x" << height << ", level " << level;
        }
        EXPECT_EQ(1 << level, std::max(width, height));
        glDeleteTextures(1, &name);
    }
}

}  // namespace
