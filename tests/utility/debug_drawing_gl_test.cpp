#include "utility/debug_drawing.h"

#include <gtest/gtest.h>

#include <array>

#include "mesh_builders.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/pixels.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/kit/camera.h"

namespace {

// A 320 x 200 canvas cleared to black, solid drawing, and a kit camera at the origin looking
// along +z over the whole canvas: a point (x, y, 10) lands on pixel (160 + 16 x, 100 - 16 y).
class DebugDrawing : public CanvasTest {
  protected:
    // The canvas must exist before anything is drawn. The kit world is emptied before the camera
    // and mesh are made, as clearing it later would take them along.
    void SetUp() override {
        CanvasTest::SetUp();
        ClearKitWorld();
        StartDrawing(SOLIDBLEND);
        camera_ = CreateCamera();
        CameraViewport(camera_, 0, 0, kWidth, kHeight);
        mesh_ = CreateMesh();
    }
    // Clears the kit world while the canvas of the base class is still up.
    void TearDown() override {
        ClearKitWorld();
        CanvasTest::TearDown();
    }

    static bool IsGreen(int r, int g, int b) { return r == 0 && g == 255 && b == 0; }
    static bool IsRed(int r, int g, int b) { return r == 255 && g == 0 && b == 0; }
    // The colour of a normal (1, 0, 0): Int((n + 1) * 127.5) per component.
    static bool IsAlongX(int r, int g, int b) { return r == 255 && g == 127 && b == 127; }

    std::shared_ptr<TCamera> camera_;
    std::shared_ptr<TMesh> mesh_;
};

// All positions are zero, as the layout depends on the UVs alone. They scale by the canvas: (0.25,
// 0.25) becomes (80, 50), and 0.75 becomes 240 across or 150 down.
TEST_F(DebugDrawing, UVLayoutDrawsGreenEdgesAndRedCorners) {
    auto s = AddTestSurface(mesh_,
                            {{0, 0, 0, 0, 0, 0, 0.25f, 0.25f},
                             {0, 0, 0, 0, 0, 0, 0.75f, 0.25f},
                             {0, 0, 0, 0, 0, 0, 0.25f, 0.75f}},
                            {{0, 1, 2}});
    DrawUVLayout(s, 5, 0);
    auto pixmap = GrabAll();
    const PixelBox green = FindPixels(*pixmap, IsGreen);
    EXPECT_EQ(Edges(green), (std::array{80, 50, 240, 150}));
    // The right and bottom bounds of the search are exclusive, so columns 80 to 240 make 161
    // pixels.
    EXPECT_EQ(FindPixels(*pixmap, IsGreen, 80, 50, 241, 51).count, 161) << "(80, 50) to (240, 50)";
    EXPECT_EQ(FindPixels(*pixmap, IsGreen, 80, 50, 81, 151).count, 101) << "(80, 50) to (80, 150)";
    EXPECT_EQ(pixmap->ReadPixel(160, 100) & 0xFFFFFF, 0x00FF00) << "on the third edge";
    // (133, 83) is the triangle's centroid, so a filled triangle would fail here.
    EXPECT_EQ(pixmap->ReadPixel(133, 83) & 0xFFFFFF, 0) << "inside";
    EXPECT_TRUE(FindPixels(*pixmap, IsRed).Empty());

    StartDrawing(SOLIDBLEND);
    DrawUVLayout(s, 5, 1);
    pixmap = GrabAll();
    // Each corner's dot: an oval of 5 x 5 pixels from (u W - 2, v H - 2).
    for (auto [x, y] : {std::pair{80, 50}, std::pair{240, 50}, std::pair{80, 150}}) {
        // The search covers 6 pixels each way around one corner, which keeps the other two dots
        // out of the box.
        const PixelBox dot = FindPixels(*pixmap, IsRed, x - 6, y - 6, x + 7, y + 7);
        EXPECT_NEAR(dot.left, x - 2, 1) << x << " " << y;
        EXPECT_NEAR(dot.right, x + 2, 1) << x << " " << y;
        EXPECT_NEAR(dot.top, y - 2, 1) << x << " " << y;
        EXPECT_NEAR(dot.bottom, y + 2, 1) << x << " " << y;
    }
    EXPECT_EQ(pixmap->ReadPixel(160, 50) & 0xFFFFFF, 0x00FF00) << "the edges stay green";
}

// The dot is the 5 x 5 oval whose box starts at (u W - 2, v H - 2), fractions kept: the pixels
// whose centres lie in it. At (80, 50) that is 78 ... 82 across and 48 ... 52 down; at
// (100.8, 51.3) the circle about (101.3, 51.8) takes columns 99 ... 103 and rows 49 ... 53.
TEST_F(DebugDrawing, UVLayoutDotsStartHalfTheirSizeBeforeTheCorner) {
    auto s = AddTestSurface(mesh_,
                            {{0, 0, 0, 0, 0, 0, 0.25f, 0.25f},
                             {0, 0, 0, 0, 0, 0, 0.315f, 0.2565f},
                             {0, 0, 0, 0, 0, 0, 0.25f, 0.75f}},
                            {{0, 1, 2}});
    DrawUVLayout(s, 5, 1);
    auto pixmap = GrabAll();
    EXPECT_EQ(Edges(FindPixels(*pixmap, IsRed, 70, 40, 91, 61)), (std::array{78, 48, 82, 52}));
    EXPECT_EQ(Edges(FindPixels(*pixmap, IsRed, 92, 40, 111, 61)), (std::array{99, 49, 103, 53}));
    EXPECT_EQ(Edges(FindPixels(*pixmap, IsRed, 70, 140, 91, 161)), (std::array{78, 148, 82, 152}));
}

TEST_F(DebugDrawing, VertexNormalsAreLinesInTheNormalsColour) {
    // At (0, 0, 10) a normal along +x, 256 long: a line from (160, 100) to (176, 100).
    auto s = AddTestSurface(mesh_, {{0, 0, 10, 1, 0, 0}}, {});
    // The length is in 1/256 units: 256 is one unit, or 16 pixels at this depth. The last two
    // arguments switch the lines and the dots.
    DrawVertexNormals(camera_, s, mesh_, 256, 3, 1, 0);
    auto pixmap = GrabAll();
    const PixelBox line = FindPixels(*pixmap, IsAlongX);
    EXPECT_EQ(line.right, 176);
    EXPECT_NEAR(line.left, 159, 1) << "with the dot at the vertex";
    EXPECT_NEAR(line.top, 99, 1);
    EXPECT_NEAR(line.bottom, 101, 1);
    // Equal counts mean that nothing of another colour was drawn.
    EXPECT_EQ(FindLit(*pixmap, 0).count, line.count);

    StartDrawing(SOLIDBLEND);
    DrawVertexNormals(camera_, s, mesh_, 256, 3, 0, 1);
    pixmap = GrabAll();
    EXPECT_TRUE(FindPixels(*pixmap, IsAlongX).Empty()) << "lines = 0";
    const PixelBox dot = FindPixels(*pixmap, IsRed);
    EXPECT_NEAR(dot.left, 159, 1);
    EXPECT_NEAR(dot.right, 161, 1);
    EXPECT_EQ(FindLit(*pixmap, 0).count, dot.count);
}

TEST_F(DebugDrawing, AVertexNormalAndItsDotTakeTheNormalsColour) {
    // At (0, 0, 10) the normal (0.28, 0.96, 0), 256 long: a line from (160, 100) to
    // (164.48, 84.64), in Int((n + 1) * 127.5) = (163, 249, 127); the dot of 3 covers
    // 159 ... 161 both ways.
    auto s = AddTestSurface(mesh_, {{0, 0, 10, 0.28f, 0.96f, 0}}, {});
    DrawVertexNormals(camera_, s, mesh_, 256, 3, 1, 0);
    auto pixmap = GrabAll();
    const PixelBox drawn =
        FindPixels(*pixmap, [](int r, int g, int b) { return r == 163 && g == 249 && b == 127; });
    EXPECT_EQ(Edges(drawn), (std::array{159, 84, 164, 101}));
    EXPECT_EQ(FindLit(*pixmap, 0).count, drawn.count) << "nothing in another colour";
}

// 2544 / 256 * 16 = 159 pixels from x = 160 ends on the last column, 319. 2560 gives 160 pixels
// and ends at 320, and then the whole normal is dropped rather than clipped, dot included.
TEST_F(DebugDrawing, ANormalEndingOnTheEdgeIsNotDrawn) {
    auto s = AddTestSurface(mesh_, {{0, 0, 10, 1, 0, 0}}, {});
    DrawVertexNormals(camera_, s, mesh_, 2544, 3, 1, 0);  // ends at x = 319
    EXPECT_EQ(FindLit(*GrabAll(), 0).right, 319);
    StartDrawing(SOLIDBLEND);
    DrawVertexNormals(camera_, s, mesh_, 2560, 3, 1, 0);  // ends at x = 320, the width
    EXPECT_TRUE(FindLit(*GrabAll(), 0).Empty());
}

// Both ends must lie strictly inside the canvas, after truncation to whole pixels: 0 and the
// width or height are outside, and so is 0.5.
TEST_F(DebugDrawing, ANormalIsDrawnOnlyWithBothEndsInside) {
    struct Case {
        const char* what;
        float x, y;    // the vertex, at z = 10
        float nx, ny;  // its normal
        int length;    // 16 pixels per 256
        bool drawn;
    };
    const Case cases[] = {
        {"end at x 0", 0, 0, -1, 0, 2560, false},
        {"end at x 0.5", 0, 0, -1, 0, 2552, false},
        {"end at x 1.5", 0, 0, -1, 0, 2536, true},
        {"end at y 0", 0, 0, 0, 1, 1600, false},
        {"end at y 1.5", 0, 0, 0, 1, 1576, true},
        {"end at y 200.5", 0, 0, 0, -1, 1608, false},
        {"end at y 199.5", 0, 0, 0, -1, 1592, true},
        {"start at x 0", -10, 0, 1, 0, 256, false},
        {"start at x 1.5", -9.90625f, 0, 1, 0, 256, true},
        {"start at x 320.5", 10.03125f, 0, -1, 0, 256, false},
        {"start at y 0", 0, 6.25f, 0, -1, 256, false},
        {"start at y 200.5", 0, -6.28125f, 0, 1, 256, false},
        {"start at y 199.5", 0, -6.21875f, 0, 1, 256, true},
    };
    for (const Case& c : cases) {
        auto s = AddTestSurface(mesh_, {{c.x, c.y, 10, c.nx, c.ny, 0}}, {});
        StartDrawing(SOLIDBLEND);
        DrawVertexNormals(camera_, s, mesh_, c.length, 1, 1, 0);
        EXPECT_EQ(!FindLit(*GrabAll(), 0).Empty(), c.drawn) << c.what;
        ClearSurface(s, 1, 1);
    }
}

TEST_F(DebugDrawing, TriangleNormalsStartAtTheCentre) {
    // Centred on (0, 0, 10), facing +x.
    auto s = AddTestSurface(mesh_, {{0, -1, 9}, {0, 1, 9}, {0, 0, 12}}, {{0, 1, 2}});
    DrawTriangleNormals(camera_, s, mesh_, 512.0f, 5);
    auto pixmap = GrabAll();
    const PixelBox line = FindPixels(*pixmap, IsAlongX);
    EXPECT_EQ(line.right, 192);
    EXPECT_NEAR(line.left, 158, 1);
    EXPECT_NEAR(line.top, 98, 1);
    EXPECT_NEAR(line.bottom, 102, 1);
    EXPECT_EQ(FindLit(*pixmap, 0).count, line.count);

    // Centred on (1, 2, 10): the dot of 5 from (174, 66), the line from (176, 68) to (208, 68).
    StartDrawing(SOLIDBLEND);
    auto moved = AddTestSurface(mesh_, {{1, 1, 9}, {1, 3, 9}, {1, 2, 12}}, {{0, 1, 2}});
    DrawTriangleNormals(camera_, moved, mesh_, 512.0f, 5);
    EXPECT_EQ(Edges(FindPixels(*GrabAll(), IsAlongX)), (std::array{174, 66, 208, 70}));

    StartDrawing(SOLIDBLEND);
    PositionEntity(mesh_, 0, 0, -20);  // behind the camera: projects to (0, 0), off the canvas
    DrawTriangleNormals(camera_, s, mesh_, 512.0f, 5);
    EXPECT_TRUE(FindLit(*GrabAll(), 0).Empty());
}

}  // namespace
