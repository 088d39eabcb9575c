#include "world/camera.h"

#include <gtest/gtest.h>

#include "base/frame_statistics.h"
#include "platform/kit/entity.h"
#include "world/screen_size.h"

namespace {

// A camera at the origin of an unrotated parent, the pointer at the window centre, one step of
// 16 ms, no keys held.
class Camera : public ::testing::Test {
  protected:
    void SetUp() override {
        SetScreenSize(800, 450, 32, 2);
        ResetInputs();
        FrameStats = std::make_shared<TFPS>();
        FrameStats->multi = 0.016f;
        parent = CreatePivot();
        cam.parent = parent;
        cam.Add();
        // The centre gives deflections of about -0.0006 and 0.0011, inside the dead zone, so the
        // view turns by pointer only in tests that move it.
        cam.MX = 400;
        cam.MY = 225;
    }
    void TearDown() override {
        FreeEntity(parent);
        FrameStats.reset();
        ResetInputs();
    }
    static void ResetInputs() {
        Thrust = RollInput = Brake = Boost = 0;
        ZoomLevel = 1;
        StarDistance = 100.0f;
    }

    std::shared_ptr<TPivot> parent;
    TCam cam;
};

TEST_F(Camera, PointerWithinTheDeadZoneDoesNotTurn) {
    struct Case {
        int mx, my;
        bool pitches, yaws;
    };
    // mx = 1 - 2 MX / 799.5 and my = 2 MY / 449.5 - 1; |deflection| < 0.01 counts as centred.
    const Case cases[] = {
        {400, 225, false, false}, {403, 225, false, false}, {404, 225, false, true},
        {396, 225, false, false}, {395, 225, false, true},  {400, 226, false, false},
        {400, 227, true, false},  {400, 223, false, false}, {400, 222, true, false},
    };
    // At MY = 227 the deflection is 454 / 449.5 - 1 = 0.01001, just enough to pitch; 226 gives
    // 0.0056.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << ", " << c.my);
        cam.MX = c.mx;
        cam.MY = c.my;
        cam.Move();
        EXPECT_EQ(cam.Xspeed != 0, c.pitches);
        EXPECT_EQ(cam.Yspeed != 0, c.yaws);
    }
}

TEST_F(Camera, TurnRateFollowsTheEdgesAndFallsWithTheZoomSquared) {
    cam.TurnSpeed = 100;
    cam.MX = 0;
    cam.Move();
    EXPECT_FLOAT_EQ(cam.Yspeed, 100 * 0.016f);
    cam.MX = 800;
    cam.MY = 0;
    cam.Move();
    EXPECT_FLOAT_EQ(cam.Yspeed, -100 * 0.016f) << "the right edge, beyond 799.5, is clamped";
    EXPECT_FLOAT_EQ(cam.Xspeed, -100 * 0.016f);

    // Zoom 5 divides the rate by 25, so 1.6 a step becomes 0.064.
    ZoomLevel = 5;
    cam.MX = 0;
    cam.MY = 225;
    cam.Move();
    EXPECT_FLOAT_EQ(cam.Yspeed, 100 * 0.016f / 25);
}

TEST_F(Camera, BoostedThrustReachesFullSpeedAfterATenthOfASecondAndStays) {
    Thrust = 1;
    Boost = 1;
    FrameStats->multi = 0.01f;
    for (int step = 0; step < 9; ++step) cam.Move();
    EXPECT_LT(cam.CurrentSpeed, 1.0f);
    // Full speed is due after ten steps of 0.01 s; the steps beyond that would carry the speed
    // past 1 if it had no upper limit.
    for (int step = 0; step < 5; ++step) cam.Move();
    EXPECT_EQ(cam.CurrentSpeed, 1.0f);
}

TEST_F(Camera, ThrustMovesAlongTheViewByTheStarDistance) {
    // With no thrust the speed holds, so one step covers 0.5 * 0.016 * 200 = 1.6 along z.
    cam.CurrentSpeed = 0.5f;
    StarDistance = 200;
    cam.Move();
    EXPECT_NEAR(EntityZ(cam.cam, 1), 0.5f * 0.016f * 200, 1e-4f);
}

TEST_F(Camera, BrakingTakesFourTimesTheStepUntilItLandsInTheWindow) {
    Brake = 1;
    cam.CurrentSpeed = 0.5f;
    cam.Move();
    EXPECT_NEAR(cam.CurrentSpeed, 0.5f - 4 * 0.016f, 1e-6f);
    EXPECT_EQ(Thrust, -2);
    EXPECT_EQ(Brake, 1);

    // From 0.0135 the braking half lands on 0.0055, inside (0, 0.01]: everything stops.
    cam.CurrentSpeed = 0.0135f;
    FrameStats->multi = 0.004f;
    cam.Move();
    EXPECT_EQ(cam.CurrentSpeed, 0.0f);
    EXPECT_EQ(Thrust, 0);
    EXPECT_EQ(Brake, 0);
}

// From -0.0135 the braking half (+2 x 0.004) lands on -0.0055, inside [-0.01, 0): everything
// stops.
TEST_F(Camera, BrakingFromReverseStopsInTheWindowBelowZero) {
    Brake = 1;
    cam.CurrentSpeed = -0.0135f;
    FrameStats->multi = 0.004f;
    cam.Move();
    EXPECT_EQ(cam.CurrentSpeed, 0.0f);
    EXPECT_EQ(Thrust, 0);
    EXPECT_EQ(Brake, 0);

    Brake = 1;
    cam.CurrentSpeed = -0.5f;
    FrameStats->multi = 0.016f;
    cam.Move();
    EXPECT_NEAR(cam.CurrentSpeed, -0.5f + 4 * 0.016f, 1e-6f);
    EXPECT_EQ(Thrust, 2);
}

// Thrust and braking are both scaled by Speed (and by 10 with Boost).
TEST_F(Camera, SpeedScalesThrustAndBraking) {
    cam.Speed = 2;
    Thrust = 1;
    cam.Move();
    EXPECT_NEAR(cam.CurrentSpeed, 2 * 0.016f, 1e-6f);

    Thrust = 0;
    Brake = 1;
    cam.CurrentSpeed = 0.5f;
    cam.Move();
    EXPECT_NEAR(cam.CurrentSpeed, 0.5f - 2 * 2 * 2 * 0.016f, 1e-6f) << "twice -2 x Speed x multi";

    Brake = 1;
    Boost = 1;
    cam.Speed = 0.5f;
    cam.CurrentSpeed = 0.5f;
    cam.Move();
    EXPECT_NEAR(cam.CurrentSpeed, 0.5f - 2 * 2 * 0.5f * 0.016f * 10, 1e-6f);
}

TEST_F(Camera, BrakingCanSwingAroundZeroWithASteadyStep) {
    Brake = 1;
    // A step takes off 4 * 0.016 = 0.064, so 0.052 becomes -0.012 and the next step brings it
    // back. Neither value lies in (0, 0.01], so no stop follows and Brake stays set.
    cam.CurrentSpeed = 0.052f;
    const float expected[] = {-0.012f, 0.052f, -0.012f, 0.052f};
    for (float want : expected) {
        cam.Move();
        EXPECT_NEAR(cam.CurrentSpeed, want, 1e-6f);
        EXPECT_EQ(Brake, 1);
    }
}

TEST_F(Camera, BrakeAtRestStaysSet) {
    // The stopping window leaves out 0 itself, so a camera already at rest does not clear Brake,
    // while the waiting Thrust is still dropped.
    Brake = 1;
    Thrust = 1;
    cam.Move();
    EXPECT_EQ(cam.CurrentSpeed, 0.0f);
    EXPECT_EQ(Thrust, 0);
    EXPECT_EQ(Brake, 1);
}

TEST_F(Camera, ReverseThrustStopsJustAboveZeroAndCarriesOnFromZero) {
    struct Case {
        float start, speed;
        int thrust;
    };
    // One step of -0.01: to 0.0005 stops; to exactly 0 or below carries on into reverse.
    const Case cases[] = {{0.0105f, 0.0f, 0}, {0.01f, 0.0f, -1}, {0.005f, -0.005f, -1}};
    FrameStats->multi = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The first case ends with Thrust at 0, so it has to be set again for each one.
        Thrust = -1;
        cam.CurrentSpeed = c.start;
        cam.Move();
        EXPECT_NEAR(cam.CurrentSpeed, c.speed, 1e-6f);
        EXPECT_EQ(Thrust, c.thrust);
    }
}

TEST_F(Camera, RollTurnsAboutTheViewAxis) {
    RollInput = 1;
    cam.RollSpeed = 100;
    cam.Move();
    EXPECT_NEAR(cam.Roll, 1.6f, 1e-4f);
    EXPECT_NEAR(EntityRoll(cam.cam, 0), 1.6f, 1e-4f);
}

TEST_F(Camera, UpdateSavesThePoseAndAppliesTheSettings) {
    cam.X = 1;
    cam.Y = 2;
    cam.Z = 3;
    cam.UpdatePosition();
    RotateEntity(cam.cam, 10, 20, 0);
    cam.Zoom = 4;
    cam.width = 1024;
    cam.Height = 768;
    cam.Update();
    // Update has just saved the current pose, so nothing differs from it. Afterwards a new X alone
    // counts as a move, even before UpdatePosition applies it.
    EXPECT_EQ(cam.Moved(), 0);
    EXPECT_FLOAT_EQ(cam.OZ, 3);
    EXPECT_NEAR(cam.OPitch, 10, 1e-4f);
    EXPECT_NEAR(cam.OYaw, 20, 1e-4f);
    EXPECT_EQ(cam.cam->zoom, 4.0f);
    EXPECT_EQ(cam.cam->viewport_width, 1024);
    cam.X = 5;
    EXPECT_EQ(cam.Moved(), 1);
}

// Under a parent moved to (10, 0, 0) and turned by yaw 90: Update keeps the pose relative to the
// parent, GetCameraPosition(0) that too and GetCameraPosition(1) the world's.
TEST_F(Camera, PoseIsSavedRelativeToTheParent) {
    PositionEntity(parent, 10, 0, 0);
    RotateEntity(parent, 0, 90, 0);
    PositionEntity(cam.cam, 1, 2, 3, 0);
    RotateEntity(cam.cam, 10, 20, 30, 0);
    cam.Update();
    EXPECT_NEAR(cam.OX, 1, 1e-4f);
    EXPECT_NEAR(cam.OY, 2, 1e-4f);
    EXPECT_NEAR(cam.OZ, 3, 1e-4f);
    EXPECT_NEAR(cam.OPitch, 10, 1e-4f);
    EXPECT_NEAR(cam.OYaw, 20, 1e-4f);
    EXPECT_NEAR(cam.ORoll, 30, 1e-4f);

    cam.GetCameraPosition(0);
    EXPECT_NEAR(cam.X, 1, 1e-4f);
    EXPECT_NEAR(cam.Z, 3, 1e-4f);
    // Yaw 90 turns the parent's +z onto the world's -x: (1, 2, 3) lies at (10 - 3, 2, 1).
    cam.GetCameraPosition(1);
    EXPECT_NEAR(cam.X, 7, 1e-4f);
    EXPECT_NEAR(cam.Y, 2, 1e-4f);
    EXPECT_NEAR(cam.Z, 1, 1e-4f);
}

TEST_F(Camera, UpdateAppliesTheClearColourChannelByChannel) {
    cam.CLScolor = {10, 20, 30};
    cam.FOGrangeMin = 5;
    cam.FOGrangeMax = 500;
    cam.ViewX = 7;
    cam.ViewY = 9;
    cam.Update();
    EXPECT_EQ(cam.cam->cls_red, 10.0f);
    EXPECT_EQ(cam.cam->cls_green, 20.0f);
    EXPECT_EQ(cam.cam->cls_blue, 30.0f);
    EXPECT_EQ(cam.cam->fog_near, 5.0f);
    EXPECT_EQ(cam.cam->fog_far, 500.0f);
    EXPECT_EQ(cam.cam->viewport_x, 7);
    EXPECT_EQ(cam.cam->viewport_y, 9);
}

TEST_F(Camera, HideAndShowTheKitCamera) {
    cam.Hide();
    EXPECT_TRUE(cam.cam->Hidden());
    cam.Show();
    EXPECT_FALSE(cam.cam->Hidden());
}

// Zoom 1 spans 90 degrees across the width: the focal length is half the width in pixels, the
// centre of the 800 x 450 viewport is (400, 225), and y grows downward. PX and PY truncate.
TEST_F(Camera, ProjectGivesTheViewportPixelTruncated) {
    struct Case {
        float x, y, z;
        int px, py;
    };
    const Case cases[] = {
        {0, 0, 5, 400, 225},   {1, 0, 3, 533, 225},  // 400 + 400 / 3
        {0, 1, 3, 400, 91},                          // 225 - 133.33: 91, not 92
        {-5, 0, 3, -266, 225},                       // 400 - 666.67, off the left edge: toward zero
        {0, -1, 3, 400, 358},                        // 225 + 133.33
    };
    cam.Update();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        cam.Project(c.x, c.y, c.z);
        EXPECT_EQ(cam.PX, c.px);
        EXPECT_EQ(cam.PY, c.py);
    }

    // From (0, 0, -3) at zoom 2 the same point lies twice as far out: 400 + 800 / 3.
    cam.X = 0, cam.Y = 0, cam.Z = -3;
    cam.UpdatePosition();
    cam.Zoom = 2;
    cam.Update();
    cam.Project(1, 0, 0);
    EXPECT_EQ(cam.PX, 666);
    EXPECT_EQ(cam.PY, 225);
}

// With Glob set, the step's increments are added to Pitch, Yaw and Roll, whatever the kit camera
// shows: the pointer at the top-left corner gives -200 and +200 degrees per second, A rolls by
// 1 degree per second, over 16 ms.
TEST_F(Camera, WithGlobTheIncrementsAddToTheStoredAngles) {
    cam.Glob = 1;
    cam.Pitch = 10, cam.Yaw = 20, cam.Roll = 30;
    RotateEntity(cam.cam, 0, 0, 0);
    cam.MX = 0;
    cam.MY = 0;
    RollInput = 1;
    cam.Move();
    EXPECT_FLOAT_EQ(cam.Xspeed, -3.2f);
    EXPECT_FLOAT_EQ(cam.Yspeed, 3.2f);
    EXPECT_FLOAT_EQ(cam.Zspeed, 0.016f);
    EXPECT_FLOAT_EQ(cam.Pitch, 10 - 3.2f);
    EXPECT_FLOAT_EQ(cam.Yaw, 20 + 3.2f);
    EXPECT_FLOAT_EQ(cam.Roll, 30 + 0.016f);
    EXPECT_NEAR(EntityPitch(cam.cam, 0), 10 - 3.2f, 1e-4f);
    EXPECT_NEAR(EntityYaw(cam.cam, 0), 20 + 3.2f, 1e-4f);
    EXPECT_NEAR(EntityRoll(cam.cam, 0), 30 + 0.016f, 1e-4f);

    cam.Move();
    EXPECT_FLOAT_EQ(cam.Pitch, 10 - 2 * 3.2f);
    EXPECT_FLOAT_EQ(cam.Yaw, 20 + 2 * 3.2f);
    EXPECT_FLOAT_EQ(cam.Roll, 30 + 2 * 0.016f);
}

// Without Glob, the turn starts from the kit camera's own orientation, not the stored angles.
TEST_F(Camera, WithoutGlobTheTurnStartsFromTheKitCamera) {
    cam.Pitch = 10, cam.Yaw = 20, cam.Roll = 30;
    RotateEntity(cam.cam, 0, 0, 0);
    cam.MY = 0;
    cam.Move();
    EXPECT_NEAR(cam.Pitch, -3.2f, 1e-4f);
    EXPECT_NEAR(cam.Yaw, 0, 1e-4f);
    EXPECT_NEAR(cam.Roll, 0, 1e-4f);
}

// A new camera, made at 1024 x 768 and left at its defaults: the first Update gives the kit
// camera a range and fog range of 1 to 10000, black, zoom 1 and the whole screen; one step of
// 16 ms with W, A and the pointer at the left edge moves it by Speed 1, rolls it by 1 degree
// and turns it by 200 degrees per second.
TEST(NewCamera, StartsFromItsDefaults) {
    SetScreenSize(1024, 768, 32, 2);
    auto parent = CreatePivot();
    TCam cam;
    SetScreenSize(800, 450, 32, 2);
    cam.parent = parent;
    cam.Add();
    cam.Update();
    EXPECT_EQ(cam.Moved(), 0) << "the kit camera starts where X, Y and Z say, at the origin";
    EXPECT_EQ(cam.cam->range_near, 1.0f);
    EXPECT_EQ(cam.cam->range_far, 10000.0f);
    EXPECT_EQ(cam.cam->fog_near, 1.0f);
    EXPECT_EQ(cam.cam->fog_far, 10000.0f);
    EXPECT_EQ(cam.cam->cls_red + cam.cam->cls_green + cam.cam->cls_blue, 0.0f);
    EXPECT_EQ(cam.cam->zoom, 1.0f);
    EXPECT_EQ(cam.cam->viewport_x, 0);
    EXPECT_EQ(cam.cam->viewport_y, 0);
    EXPECT_EQ(cam.cam->viewport_width, 1024);
    EXPECT_EQ(cam.cam->viewport_height, 768);
    EXPECT_EQ(cam.Glob, 0);

    FrameStats = std::make_shared<TFPS>();
    FrameStats->multi = 0.016f;
    Thrust = 1;
    RollInput = 1;
    cam.MX = 0;
    cam.MY = 225;
    cam.Move();
    EXPECT_FLOAT_EQ(cam.CurrentSpeed, 0.016f);
    EXPECT_FLOAT_EQ(cam.Zspeed, 0.016f);
    EXPECT_FLOAT_EQ(cam.Yspeed, 200 * 0.016f);
    Thrust = RollInput = 0;
    FrameStats.reset();
    FreeEntity(parent);
}

}  // namespace
