#include <GL/glew.h>

#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/gui/desktop.h"

namespace {

using WindowTest = CanvasTest;

TEST_F(WindowTest, OpensAtTheRequestedClientRectangle) {
    const std::string id = XWindowId(*window);
    ASSERT_NE(id, "0");
    EXPECT_EQ(XWindowId(*canvas), id) << "a canvas draws into its window";
    EXPECT_NE(RunCommand("xwininfo -id " + id).find(std::string("\"") + kTitle + "\""),
              std::string::npos)
        << "the id names this window";
    const XGeometry geometry = QueryXGeometry(id);
    EXPECT_EQ(geometry.x, kX);
    EXPECT_EQ(geometry.y, kY);
    EXPECT_EQ(geometry.width, kWidth);
    EXPECT_EQ(geometry.height, kHeight);
    EXPECT_EQ(window->ClientWidth(), kWidth);
    EXPECT_EQ(window->ClientHeight(), kHeight);
    EXPECT_EQ(GraphicsWidth(), kWidth);
    EXPECT_EQ(GraphicsHeight(), kHeight);
}

TEST_F(WindowTest, CanvasHasACompatibilityContextOfOpenGL21OrLater) {
    EXPECT_TRUE(GLEW_VERSION_2_1);
    // Fixed-function calls work: the compatibility profile.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowTest, SetShapeMovesAndResizesTheWindowAndTheCanvasFollows) {
    window->SetShape(40, 30, 640, 360);
    const std::string id = XWindowId(*window);
    XGeometry geometry;
    ASSERT_TRUE(PumpUntil([&] {
        geometry = QueryXGeometry(id);
        return geometry.width == 640 && geometry.height == 360;
    }));
    EXPECT_EQ(geometry.x, 40);
    EXPECT_EQ(geometry.y, 30);
    EXPECT_EQ(window->ClientWidth(), 640);
    EXPECT_EQ(canvas->ClientWidth(), 640);
    EXPECT_EQ(canvas->ClientHeight(), 360);

    // The graphics takes the new size at the next SetGraphics.
    EXPECT_EQ(GraphicsWidth(), kWidth);
    SetGraphics(canvas->CanvasGraphics());
    EXPECT_EQ(GraphicsWidth(), 640);
    EXPECT_EQ(GraphicsHeight(), 360);
}

TEST_F(WindowTest, DesktopIsTheVirtualScreen) {
    EXPECT_EQ(GetDesktopWidth(), 1920);
    EXPECT_EQ(GetDesktopHeight(), 1080);
    ASSERT_GE(CountGraphicsModes(), 1);
    int width = 0, height = 0, depth = 0, hertz = 0;
    ASSERT_TRUE(GetGraphicsMode(0, width, height, depth, hertz));
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    // Modes count from 0, so the count itself is the first index that must be refused.
    EXPECT_FALSE(GetGraphicsMode(CountGraphicsModes(), width, height, depth, hertz));
}

TEST_F(WindowTest, SharedContextsShareTheirTextures) {
    ShareGLContexts();
    auto second =
        CreateWindow("QuorvastSecondWindow", 500, 80, 64, 64, nullptr, WINDOW_CLIENTCOORDS);
    auto secondCanvas = CreateCanvas(0, 0, 64, 64, second, 0);
    EXPECT_EQ(secondCanvas->CanvasGraphics()->ShareGroup(), canvas->CanvasGraphics()->ShareGroup());
    // Creating the canvas left the first graphics current.
    EXPECT_TRUE(canvas->CanvasGraphics()->ShareGroup()->IsCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name; it becomes a texture at its first bind, and glIsTexture
    // would say false without this.
    glBindTexture(GL_TEXTURE_2D, texture);
    SetGraphics(secondCanvas->CanvasGraphics());
    EXPECT_TRUE(glIsTexture(texture));
    glDeleteTextures(1, &texture);
    // Makes the fixture's canvas current again before the second canvas goes out of scope.
    SetGraphics(canvas->CanvasGraphics());
}

}  // namespace
