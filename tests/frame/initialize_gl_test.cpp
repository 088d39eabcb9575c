// Initialize in the started viewer: the window as it first opens and the display flags it
// registers.
#include <string>
#include <utility>
#include <vector>

#include "frame/window.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/pixmap/pixmap.h"
#include "viewer_start.h"

namespace {

using Initialize = ViewerStarted;

// Before the desktop size: an 800 x 450 client area, black, and the engine at the start
// settings (depth 32, mode 2, the rate of 60 from ScreenHertz).
TEST_F(Initialize, TheWindowFirstOpensBlackWithTheEngineAtTheStartSettings) {
    const StartUpRecord& first = StartUpRecorded();
    EXPECT_EQ(first.windowWidth, 800);
    EXPECT_EQ(first.windowHeight, 450);
    EXPECT_EQ(first.engineWidth, 800);
    EXPECT_EQ(first.engineHeight, 450);
    EXPECT_EQ(first.engineDepth, 32);
    EXPECT_EQ(first.engineMode, 2);
    EXPECT_EQ(first.engineRate, 60);
    EXPECT_EQ(first.shownCentre, 0x000000u);
}

// The camera under CamParent at (-250, 125, 250), clipping from 0.01 to 100000, the pointer at
// the window's centre, before the desktop size.
TEST_F(Initialize, TheCameraStartsWithItsStartValues) {
    const StartUpRecord& first = StartUpRecorded();
    EXPECT_TRUE(first.underCamParent);
    EXPECT_EQ(first.camX, -250.0f);
    EXPECT_EQ(first.camY, 125.0f);
    EXPECT_EQ(first.camZ, 250.0f);
    EXPECT_FLOAT_EQ(first.kitX, -250.0f);
    EXPECT_FLOAT_EQ(first.kitY, 125.0f);
    EXPECT_FLOAT_EQ(first.kitZ, 250.0f);
    EXPECT_EQ(first.rangeNear, 0.01f);
    EXPECT_EQ(first.rangeFar, 100000.0f);
    EXPECT_EQ(first.speed, 1.0f);
    EXPECT_EQ(first.turnSpeed, 100.0f);
    EXPECT_EQ(first.rollSpeed, 100.0f);
    EXPECT_EQ(first.pointerX, 400);
    EXPECT_EQ(first.pointerY, 225);
}

// The canvas lies on the whole client area, still after the window took the desktop size: a
// cleared canvas reads the clear colour in all four corners (a row past the window reads black).
TEST_F(Initialize, TheCanvasCoversTheWholeClientArea) {
    SetGraphics(Canvas->CanvasGraphics());
    const int width = MainWindow->ClientWidth(), height = MainWindow->ClientHeight();
    ASSERT_EQ(GraphicsWidth(), width);
    ASSERT_EQ(GraphicsHeight(), height);
    SetClsColor(10, 200, 30);
    Cls();
    const auto shot = GrabPixmap(0, 0, width, height);
    SetClsColor(0, 0, 0);
    ASSERT_NE(shot, nullptr);
    const std::pair<int, int> corners[] = {
        {0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
    for (const auto& [x, y] : corners)
        EXPECT_EQ(shot->ReadPixel(x, y) & 0xFFFFFF, 0x0AC81E) << x << ", " << y;
}

TEST_F(Initialize, FourteenFlagsFollowTheRegistryObjectWithTheirStartValues) {
    const std::vector<std::pair<std::string, int>> flags = {
        {"", 0},
        {"VSYNC", 0},
        {"DELAY", 0},
        {"BLUR", 1},
        {"WIREFRAME", 0},
        {"GUI", 0},
        {"FONT", 0},
        {"FPS", 1},
        {"TEST", 1},
        {"ORBITS", 1},
        {"MILKYWAY", 1},
        {"MILKYWAY_PANORAMA", 1},
        {"MILKYWAY_STARDETAIL", 1},
        {"MILKYWAY_DETAIL", 1},
        {"MILKYWAY_FIXSTARS", 1},
    };
    EXPECT_EQ(StartUpRecorded().flags, flags);
}

}  // namespace
