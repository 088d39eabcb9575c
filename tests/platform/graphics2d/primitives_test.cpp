/*
 * Draws rectangles, lines and ovals on a real canvas, grabs the pixels and compares the box and
 * the count of the lit ones with worked-out values. Each test starts from a black canvas with
 * white, unscaled, solid drawing, so what is lit comes from the test itself. The later tests first
 * change the blend mode, the viewport or raw GL state, then check what the drawing calls make of
 * it.
 */
#include "platform/graphics2d/primitives.h"

#include <GL/glew.h>

#include <cstdlib>

#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/pixels.h"
#include "platform/gui/canvas_fixture.h"

namespace {

class PrimitivesTest : public CanvasTest {
  protected:
    // The base class makes the canvas's graphics current; the drawing state and the clear need
    // that, so they come second.
    void SetUp() override {
        CanvasTest::SetUp();
        StartDrawing(SOLIDBLEND);
    }
};

TEST_F(PrimitivesTest, RectFillsExactlyItsPixels) {
    DrawRect(10, 20, 30, 5);
    const LitBox box = FindLit(*GrabAll());
    // The edges are inclusive: 30 pixels from x = 10 end at 39, 5 rows from y = 20 at 24. A count
    // equal to the area then rules out holes.
    EXPECT_EQ(Edges(box), (std::array{10, 20, 39, 24}));
    EXPECT_EQ(box.count, 30 * 5);
}

TEST_F(PrimitivesTest, ScaleStretchesTheShapeFromItsFirstPoint) {
    SetScale(2.0f, 3.0f);
    DrawRect(10, 20, 10, 5);
    DrawLine(100, 100, 110, 100);
    SetScale(1.0f, 1.0f);
    auto pixmap = GrabAll();
    // A window per shape keeps the boxes apart, and positions count from the window's corner: the
    // line's start at x = 100 is 10 here, and its length of 10 doubled ends at 120, which is 30.
    const LitBox rect = FindLit(*pixmap->Window(0, 0, 90, 90));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 15);
    const LitBox line = FindLit(*pixmap->Window(90, 90, 200, 20));
    EXPECT_EQ(line.left, 10);
    EXPECT_EQ(line.right, 30);
}

TEST_F(PrimitivesTest, LinesLightTheirPixelsFromEndToEnd) {
    // Both ends are lit, so 10 to 30 makes 21 pixels. The second line runs upwards, and the last
    // has no length but must still light its one pixel.
    DrawLine(10, 20, 30, 20);
    DrawLine(50, 40, 50, 10);
    DrawLine(70, 10, 90, 30);
    DrawLine(100, 100, 100, 100);
    auto pixmap = GrabAll();
    const LitBox horizontal = FindLit(*pixmap->Window(0, 0, 45, 100));
    EXPECT_EQ(Edges(horizontal), (std::array{10, 20, 30, 20}));
    EXPECT_EQ(horizontal.count, 21);
    const LitBox vertical = FindLit(*pixmap->Window(45, 0, 20, 100));
    EXPECT_EQ(Edges(vertical), (std::array{5, 10, 5, 40}));
    EXPECT_EQ(vertical.count, 31);
    const LitBox diagonal = FindLit(*pixmap->Window(65, 0, 30, 40));
    EXPECT_EQ(Edges(diagonal), (std::array{5, 10, 25, 30}));
    EXPECT_EQ(diagonal.count, 21);
    EXPECT_EQ(FindLit(*pixmap->Window(95, 95, 10, 10)).count, 1);  // a point
}

TEST_F(PrimitivesTest, OvalFillsTheEllipseInsideItsRectangle) {
    DrawOval(100, 50, 60, 30);
    auto pixmap = GrabAll();
    const LitBox box = FindLit(*pixmap);
    EXPECT_NEAR(box.left, 100, 1);
    EXPECT_NEAR(box.right, 159, 1);
    EXPECT_NEAR(box.top, 50, 1);
    EXPECT_NEAR(box.bottom, 79, 1);
    EXPECT_NE(pixmap->ReadPixel(130, 65) & 0xFFFFFF, 0);  // the centre
    EXPECT_EQ(pixmap->ReadPixel(102, 52) & 0xFFFFFF, 0);  // a corner of the rectangle
    // About pi / 4 of the rectangle.
    EXPECT_NEAR(box.count, 60 * 30 * 0.785, 60);
}

struct BlendCase {
    int blend;
    float alpha;
    int red, green, blue;  // over a background of 100, 100, 100
};

TEST_F(PrimitivesTest, BlendModesMixTheColourWithTheBackground) {
    // Mask blending draws at alpha 0.6 and leaves the background at 0.4; solid ignores alpha. For
    // red, alpha gives 200 * 0.5 + 100 * 0.5 = 150, light 100 + 200 * 0.5 = 200, and shade 100 *
    // 200 / 255 = 78.
    const BlendCase cases[] = {
        {MASKBLEND, 0.6f, 200, 50, 0},     {MASKBLEND, 0.4f, 100, 100, 100},
        {SOLIDBLEND, 0.2f, 200, 50, 0},    {ALPHABLEND, 0.5f, 150, 75, 50},
        {LIGHTBLEND, 0.5f, 200, 125, 100}, {SHADEBLEND, 1.0f, 78, 20, 0},
    };
    for (const BlendCase& c : cases) {
        SetClsColor(100, 100, 100);
        Cls();
        SetBlend(c.blend);
        SetColor(200, 50, 0);
        SetAlpha(c.alpha);
        DrawRect(0, 0, 10, 10);
        const int argb = GrabPixmap(5, 5, 1, 1)->ReadPixel(0, 0);
        EXPECT_NEAR(Red(argb), c.red, 1) << "blend " << c.blend << " alpha " << c.alpha;
        EXPECT_NEAR(Green(argb), c.green, 1) << "blend " << c.blend << " alpha " << c.alpha;
        EXPECT_NEAR(Blue(argb), c.blue, 1) << "blend " << c.blend << " alpha " << c.alpha;
    }
}

TEST_F(PrimitivesTest, ViewportClipsDrawingAndClearing) {
    SetViewport(20, 30, 40, 10);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ((std::array{x, y, w, h}), (std::array{20, 30, 40, 10}));
    DrawRect(0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight));
    // The rectangle covers the whole canvas, so the lit box is the viewport itself: 20 + 40 - 1 =
    // 59 and 30 + 10 - 1 = 39.
    EXPECT_EQ(Edges(FindLit(*GrabAll())), (std::array{20, 30, 59, 39}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

    SetViewport(0, 0, kWidth, kHeight);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    SetClsColor(0, 0, 255);
    Cls();
    EXPECT_EQ(FindLit(*GrabAll()).count, kWidth * kHeight);
}

TEST_F(PrimitivesTest, DriverColourAndAlphaGoToTheCurrentGLColourAtOnce) {
    const auto current = [] {
        std::array<float, 4> rgba{};
        glGetFloatv(GL_CURRENT_COLOR, rgba.data());
        return rgba;
    };
    // Nothing is drawn between setting and reading, so a colour held back until the next draw
    // would fail here. 300 and -5 must arrive as 1 and 0.
    Driver2D.SetColor(300, -5, 128);
    Driver2D.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(current()[0], 1.0f);
    EXPECT_FLOAT_EQ(current()[1], 0.0f);
    EXPECT_NEAR(current()[2], 128 / 255.0f, 1e-6);
    EXPECT_NEAR(current()[3], 127 / 255.0f, 1e-6);  // Int(0.5 * 255)
    SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(current()[3], 1.0f);
    SetAlpha(-0.2f);
    EXPECT_FLOAT_EQ(current()[3], 0.0f);
    EXPECT_FLOAT_EQ(current()[0], 1.0f);  // the colour kept
}

TEST_F(PrimitivesTest, DrawsCorrectlyWhateverStateTheSceneLeft) {
    // What a 3D pass may leave behind.
    glEnable(GL_DEPTH_TEST);
    // This depth test rejects every fragment, culling both faces drops every polygon, and the zero
    // blend factors turn the result black. The full count needs all of them overridden.
    glDepthFunc(GL_NEVER);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glColor4f(0, 0, 0, 0);
    DrawRect(10, 20, 30, 5);
    EXPECT_EQ(FindLit(*GrabAll()).count, 30 * 5);
}

}  // namespace
