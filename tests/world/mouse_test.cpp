/*
 * These tests feed TMouse one sample at a time (position, wheel count, three button values) and
 * check the button states, double clicks and movement it derives from neighbouring samples. The
 * fixture moves a fixed clock 10 ms ahead before each sample, so gaps between presses are exact
 * and no test waits. The last two tests work on the globals Mouse, WheelZoomTarget and
 * WheelZoomValue and put them back at their end.
 */
#include "world/mouse.h"

#include <gtest/gtest.h>

#include "platform/core/hooks.h"
#include "support/fixed_clock.h"

namespace {

// A mouse sampled once per 10 ms frame, the left button as the test holds it.
class MouseState : public ::testing::Test {
  protected:
    // Takes one sample per 10 ms and asks for a double click after each, so doubleClicks counts
    // samples, not pairs: a flag that stayed up for two samples would count twice.
    void Frames(int ms, bool leftDown) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            mouse.Sample(0, 0, 0, {leftDown ? 1 : 0, 0, 0});
            if (mouse.doubleclick(1)) ++doubleClicks;
        }
    }
    // A click: down for one frame, then up for the rest of the gap to the next press.
    void Click(int gapMs) {
        // Click(200) gives one sample down and 19 up, so the next press falls exactly 200 ms after
        // this one.
        Frames(10, true);
        Frames(gapMs - 10, false);
    }

    FixedClock clock{5000};
    TMouse mouse;
    int doubleClicks = 0;
};

TEST_F(MouseState, ButtonGoesPressedHeldReleased) {
    mouse.Sample(0, 0, 0, {1, 0, 0});
    EXPECT_EQ(mouse.State[0], 1);
    EXPECT_EQ(mouse.ButtonActivated(1), 1);
    EXPECT_EQ(mouse.ButtonInUse(1), 0);
    mouse.Sample(0, 0, 0, {1, 0, 0});
    EXPECT_EQ(mouse.State[0], 2);
    EXPECT_EQ(mouse.ButtonActivated(1), 0);
    EXPECT_EQ(mouse.ButtonInUse(1), 1);
    mouse.Sample(0, 0, 0, {0, 0, 0});
    EXPECT_EQ(mouse.ButtonReleased(1), 1);
    mouse.Sample(0, 0, 0, {0, 0, 0});
    EXPECT_EQ(mouse.State[0], 0) << "up before and up now keeps the state";

    // Button numbers start at 1 while State and the sample's list start at 0.
    mouse.Sample(0, 0, 0, {0, 0, 1});
    EXPECT_EQ(mouse.ButtonActivated(3), 1) << "the middle button is index 2";
    EXPECT_EQ(mouse.ButtonActivated(2), 0);
}

TEST_F(MouseState, PressAndReleaseInTwoSamples) {
    mouse.Sample(0, 0, 0, {0, 1, 0});
    EXPECT_EQ(mouse.ButtonActivated(2), 1);
    mouse.Sample(0, 0, 0, {0, 0, 0});
    EXPECT_EQ(mouse.ButtonActivated(2), 0);
    EXPECT_EQ(mouse.State[1], 0);
}

TEST_F(MouseState, SecondPressWithin250MsIsADoubleClickInItsSampleOnly) {
    Click(200);
    Frames(10, true);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(mouse.doubleclick(1), 1);
    Frames(10, true);
    EXPECT_EQ(mouse.doubleclick(1), 0) << "held: no longer a double click";
}

TEST_F(MouseState, SlowSecondPressStartsANewWait) {
    Click(300);
    Click(200);  // the second press is 300 ms after the first: it opens a new pair
    Frames(10, true);
    EXPECT_EQ(doubleClicks, 1) << "the third press pairs with the second";
}

TEST_F(MouseState, ThirdQuickPressStartsANewPair) {
    Click(100);
    Click(100);
    // Presses at 0, 100 and 200 ms: the second completes a pair, so the third cannot pair with it.
    // The fourth, 20 ms after the third, completes the next pair.
    Frames(10, true);
    EXPECT_EQ(doubleClicks, 1);
    Frames(10, false);
    Frames(10, true);
    EXPECT_EQ(doubleClicks, 2);
}

TEST_F(MouseState, ButtonsOutsideOneToThreeReadZero) {
    mouse.Sample(0, 0, 0, {1, 1, 1});
    for (int b : {0, 4, -1}) {
        EXPECT_EQ(mouse.ButtonActivated(b), 0);
        EXPECT_EQ(mouse.ButtonReleased(b), 0);
        EXPECT_EQ(mouse.ButtonInUse(b), 0);
        EXPECT_EQ(mouse.doubleclick(b), 0);
    }
}

TEST_F(MouseState, AreaIncludesAllFourEdges) {
    // The area's far corner is 10 + 100 = 110 and 20 + 50 = 70, right under the mouse; a width of
    // 99 ends at 109 and misses it.
    mouse.Sample(110, 70, 0, {0, 0, 0});
    EXPECT_EQ(mouse.InArea(10, 20, 100, 50), 1);
    EXPECT_EQ(mouse.InArea(10, 20, 99, 50), 0);
    EXPECT_EQ(mouse.InArea(110, 70, 0, 0), 1);
    EXPECT_EQ(mouse.InArea(111, 70, 5, 5), 0);
}

TEST_F(MouseState, MovementAndWheelAreDifferencesToTheSampleBefore) {
    mouse.Sample(10, 20, 3, {0, 0, 0});
    mouse.Sample(15, 20, 1, {0, 0, 0});
    EXPECT_EQ(mouse.moved(), 1);
    EXPECT_EQ(mouse.MovedX(), 1);
    EXPECT_EQ(mouse.movedy(), 0);
    EXPECT_EQ(mouse.Thrustx(), 5);
    EXPECT_EQ(mouse.Thrusty(), 0);
    EXPECT_EQ(mouse.wheelThrust(), -2);
    int x = 0, y = 0;
    mouse.GetXY(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 20);
}

TEST(MouseFlipHook, SamplesTheMouseAndPassesNothingOn) {
    Mouse = std::make_shared<TMouse>();
    Mouse->x = 7;
    TObject data;
    EXPECT_EQ(MouseFlipHook(FlipHook, &data, nullptr), nullptr);
    EXPECT_EQ(Mouse->oldx, 7) << "one sample taken";
    EXPECT_EQ(Mouse->x, 0) << "the polled input reads 0";
    Mouse.reset();
}

TEST(MouseFunctions, WheelFunctionsRestWithoutPolledInput) {
    EXPECT_EQ(WheelDelta(2), 0.0f);
    // One step a quarter of the way per call: the value at the target stays put.
    EXPECT_EQ(SmoothWheelZoom(1, 5, 1, 4), 1.0f);
    // Each call adds a quarter of what is left: 1 + 1/4 = 1.25, then + 0.75/4 = 1.4375. Three more
    // calls reach about 1.763, leaving 0.237, which is under the 0.25 limit.
    WheelZoomTarget = 2;
    EXPECT_EQ(SmoothWheelZoom(1, 5, 1, 4), 1.25f);
    EXPECT_EQ(SmoothWheelZoom(1, 5, 1, 4), 1.4375f);
    for (int i = 0; i < 3; ++i) SmoothWheelZoom(1, 5, 1, 4);
    EXPECT_EQ(SmoothWheelZoom(1, 5, 1, 4), 2.0f) << "snaps once within a quarter";
    WheelZoomTarget = WheelZoomValue = 1;
}

}  // namespace
