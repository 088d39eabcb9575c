#include "world/mouse.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "platform/core/hooks.h"
#include "platform/kit/entity.h"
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

TEST(NewMouse, ReadsAtRestWithEveryButtonUp) {
    const TMouse mouse;
    EXPECT_EQ(mouse.moved(), 0);
    EXPECT_EQ(mouse.Thrustx(), 0);
    EXPECT_EQ(mouse.Thrusty(), 0);
    EXPECT_EQ(mouse.wheelThrust(), 0);
    EXPECT_EQ(mouse.InArea(0, 0, 0, 0), 1) << "at (0, 0)";
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(mouse.ButtonReleased(b), 1);
        EXPECT_EQ(mouse.ButtonActivated(b), 0);
        EXPECT_EQ(mouse.doubleclick(b), 0);
    }
}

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

// The window closes at 250 ms: a second press 249 ms after the first is a double click, one
// 250 ms after it is not.
TEST_F(MouseState, DoubleClickWindowEndsAt250Ms) {
    for (const int gap : {249, 250}) {
        SCOPED_TRACE(gap);
        TMouse m;
        m.Sample(0, 0, 0, {1, 0, 0});
        clock.Advance(1);
        m.Sample(0, 0, 0, {0, 0, 0});
        clock.Advance(gap - 1);
        m.Sample(0, 0, 0, {1, 0, 0});
        EXPECT_EQ(m.doubleclick(1), gap < 250 ? 1 : 0);
        clock.Advance(100);
    }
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

// Free flight of an unturned entity at the origin, steered across a 400 x 300 graphics.
class FreeFly : public ::testing::Test {
  protected:
    void SetUp() override { entity = CreatePivot(); }
    void TearDown() override { FreeEntity(entity); }

    // One call with these keys held and the pointer at (x, y).
    void Steer(std::initializer_list<int> keys, int x, int y, float power = 1) {
        const std::set<int> held(keys);
        FreeFlyInput input{[held](int key) { return held.count(key) ? 1 : 0; }, x, y, 400, 300};
        FreeFlySteer(entity, kMove, power, kTurn, kRoll, input);
    }

    static constexpr float kMove = 0.5f, kTurn = 30, kRoll = 12;
    static constexpr int kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27, kW = 0x57,
                         kS = 0x53, kA = 0x41, kD = 0x44, kLeftShift = 0xA0, kRightShift = 0xA1;
    std::shared_ptr<TPivot> entity;
};

// Forward is (Up - Down) + (W - S), times 1, 11 or 21 for no, one or both Shift keys.
TEST_F(FreeFly, KeysMoveAlongTheViewByTheSpeedTimesTheBoost) {
    struct Case {
        std::initializer_list<int> keys;
        float steps;
    };
    const Case cases[] = {
        {{kW}, 1},
        {{kUp}, 1},
        {{kUp, kW}, 2},
        {{kS}, -1},
        {{kDown, kS}, -2},
        {{kUp, kDown}, 0},
        {{kW, kLeftShift}, 11},
        {{kW, kRightShift}, 11},
        {{kW, kLeftShift, kRightShift}, 21},
        {{kUp, kW, kLeftShift, kRightShift}, 42},
        {{kLeftShift}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        PositionEntity(entity, 0, 0, 0);
        Steer(c.keys, 200, 150);
        EXPECT_FLOAT_EQ(EntityZ(entity, 1), c.steps * kMove);
        EXPECT_EQ(EntityX(entity, 1), 0.0f);
        EXPECT_EQ(EntityYaw(entity, 1), 0.0f) << "the pointer at the centre does not turn";
    }
}

// The pointer maps to 1 .. -1 across (left to right) and -1 .. 1 down, over the full size,
// then each deflection d becomes d^power with its sign kept.
TEST_F(FreeFly, ThePointerTurnsByItsDeflectionToThePower) {
    struct Case {
        int x, y;
        float power, pitch, yaw;
    };
    const Case cases[] = {
        {0, 150, 1, 0, 30},          {400, 150, 1, 0, -30},       {200, 0, 1, -30, 0},
        {200, 300, 1, 30, 0},        {100, 150, 2, 0, 7.5f},      {300, 150, 2, 0, -7.5f},
        {200, 225, 3, 30 / 8.0f, 0}, {200, 75, 3, -30 / 8.0f, 0}, {600, 150, 1, 0, -60},
        {0, 0, 1, -30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " ^" << c.power);
        RotateEntity(entity, 0, 0, 0);
        Steer({}, c.x, c.y, c.power);
        EXPECT_NEAR(EntityPitch(entity, 1), c.pitch, 1e-4f);
        EXPECT_NEAR(EntityYaw(entity, 1), c.yaw, 1e-4f);
        EXPECT_NEAR(EntityRoll(entity, 1), 0, 1e-4f);
    }
}

TEST_F(FreeFly, LeftAndAKeysRollByTheRollSpeed) {
    struct Case {
        std::initializer_list<int> keys;
        float roll;
    };
    const Case cases[] = {{{kLeft}, 12}, {{kA}, 12},          {{kLeft, kA}, 24},
                          {{kD}, -12},   {{kRight, kD}, -24}, {{kA, kD}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        RotateEntity(entity, 0, 0, 0);
        Steer(c.keys, 200, 150);
        EXPECT_NEAR(EntityRoll(entity, 1), c.roll, 1e-4f);
        EXPECT_NEAR(EntityPitch(entity, 1), 0, 1e-4f);
    }
}

// The turn is about the entity's own axes: yawing a pitched entity by 90 degrees turns its pitch
// into roll, where adding the angles would keep it.
TEST_F(FreeFly, TurnsAboutTheEntitysOwnAxes) {
    RotateEntity(entity, 10, 0, 0);
    Steer({}, 200 - 600, 150);  // a deflection of 3: yaw 90
    EXPECT_NEAR(EntityPitch(entity, 1), 0, 1e-3f);
    EXPECT_NEAR(EntityYaw(entity, 1), 90, 1e-3f);
    EXPECT_NEAR(EntityRoll(entity, 1), -10, 1e-3f);
}

// A graphics of no width or no height has no centre to steer from: the pointer turns nothing,
// rather than dividing by the missing side.
TEST_F(FreeFly, AGraphicsWithoutAWidthOrAHeightDoesNotTurn) {
    const struct { int width, height; } sizes[] = {{0, 300}, {400, 0}};
    for (const auto& size : sizes) {
        FreeFlyInput input{[](int) { return 0; }, 10, 20, size.width, size.height};
        FreeFlySteer(entity, kMove, 1, kTurn, kRoll, input);
        EXPECT_EQ(EntityPitch(entity, 1), 0.0f) << size.width << " x " << size.height;
        EXPECT_EQ(EntityYaw(entity, 1), 0.0f) << size.width << " x " << size.height;
    }
}

TEST_F(FreeFly, WithoutGraphicsThePointerDoesNotTurn) {
    FreeFlySteer(entity, kMove, 1, kTurn, kRoll);
    EXPECT_EQ(EntityPitch(entity, 1), 0.0f);
    EXPECT_EQ(EntityYaw(entity, 1), 0.0f);
    EXPECT_EQ(EntityZ(entity, 1), 0.0f) << "no key is held";
}

}  // namespace
