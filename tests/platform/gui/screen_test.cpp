// What the X server shares between programs: the pointer, and the pixels a window shows on the
// screen (another program's window on top would show instead). These tests run alone.
#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/shown_pixel.h"

namespace {

using ScreenTest = CanvasTest;

TEST_F(ScreenTest, MoveMouseTakesThePointerToAPointOfTheCanvas) {
    TSystemDriver::MoveMouse(GraphicsWidth() / 2, GraphicsHeight() / 2);
    std::string location;
    PumpUntil([&] {
        location = RunCommand("xdotool getmouselocation");
        return location.find("x:" + std::to_string(kX + kWidth / 2) +
                             " y:" + std::to_string(kY + kHeight / 2)) != std::string::npos;
    });
    EXPECT_NE(location.find("x:260 y:180"), std::string::npos) << location;
}

TEST_F(ScreenTest, FlipShowsTheFrameInTheWindow) {
    SetClsColor(200, 100, 50);
    Cls();
    Flip(0);
    const std::string id = XWindowId(*window);
    PumpUntil([&] { return ShownPixel(id, 10, kHeight - 1) == 0xC86432u; });
    EXPECT_EQ(ShownPixel(id, 10, kHeight - 1), 0xC86432u);
}

TEST(WindowColour, AWindowShowsItsBackgroundColourUntilTheCanvasIsDrawnOn) {
    auto window =
        CreateWindow("QuorvastColouredWindow", 0, 0, 40, 30, nullptr, WINDOW_CLIENTCOORDS);
    SetGadgetColor(*window, 10, 200, 30);
    auto canvas = CreateCanvas(0, 0, 40, 30, window, 0);
    const std::string id = XWindowId(*window);
    PumpUntil([&] { return ShownPixel(id, 20, 15) == 0x0AC81Eu; });
    EXPECT_EQ(ShownPixel(id, 20, 15), 0x0AC81Eu);
}

}  // namespace
