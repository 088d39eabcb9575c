// The mouse functions that act on the window system's pointer and the current graphics, on a
// canvas under Xvfb.
#include <string>

#include "platform/gui/canvas_fixture.h"
#include "platform/kit/entity.h"
#include "world/mouse.h"

namespace {

using MouseGL = CanvasTest;

std::string PointerAt(int x, int y) {
    return "x:" + std::to_string(x) + " y:" + std::to_string(y) + " ";
}

TEST_F(MouseGL, ResetMouseCentresThePointerAndRebasesTheWheel) {
    RunCommand("xdotool mousemove 5 5");
    WheelNow = 3;  // the wheel as some earlier reading left it
    ResetMouse();

    // The canvas's centre: its top-left corner plus half its size.
    const std::string centre = PointerAt(kX + kWidth / 2, kY + kHeight / 2);
    std::string location;
    PumpUntil([&] {
        location = RunCommand("xdotool getmouselocation");
        return location.find(centre) != std::string::npos;
    });
    EXPECT_NE(location.find(centre), std::string::npos) << location;
    EXPECT_EQ(WheelLast, 3.0f);
    EXPECT_EQ(WheelNow, 0.0f);
    EXPECT_EQ(WheelDelta(1), 0.0f) << "the next delta counts from the reset";
}

// The polled pointer reads (0, 0), the canvas's top-left corner: full deflection up and left.
TEST_F(MouseGL, FreeFlySteerTurnsByThePolledPointerAcrossTheGraphics) {
    auto entity = CreatePivot();
    FreeFlySteer(entity, 0.5f, 1, 30, 12);
    EXPECT_NEAR(EntityPitch(entity, 1), -30, 1e-4f);
    EXPECT_NEAR(EntityYaw(entity, 1), 30, 1e-4f);
    EXPECT_NEAR(EntityRoll(entity, 1), 0, 1e-4f);
    EXPECT_EQ(EntityZ(entity, 1), 0.0f) << "no key is held";
    FreeEntity(entity);
}

}  // namespace
