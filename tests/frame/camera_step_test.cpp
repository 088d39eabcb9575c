#include <gtest/gtest.h>

#include <climits>

#include "frame/frame_pass.h"
#include "program_fixture.h"
#include "support/fixed_clock.h"

namespace {

class CameraStep : public WithProgram {
  protected:
    void SetUp() override {
        WithProgram::SetUp();
        LastFrameTime = clock.Now();
        MainCam->CurrentSpeed = 1;
    }
    FixedClock clock{10000};
};

TEST_F(CameraStep, NothingMovesWithinTheSameMillisecond) {
    FrameStats->multi = 0.5f;
    EXPECT_EQ(UpdateCameraStep(), 0);
    EXPECT_EQ(FrameNow, 10000);
    EXPECT_EQ(LastFrameTime, 10000);
    EXPECT_EQ(FrameStats->multi, 0.5f);
    EXPECT_EQ(EntityZ(MainCam->cam, 0), 0.0f);
}

TEST_F(CameraStep, AStepMovesByItsMillisecondsAndSetsTheZoom) {
    ZoomLevel = 3;
    clock.Advance(16);
    EXPECT_EQ(UpdateCameraStep(), 0);
    EXPECT_EQ(FrameTime, 16);
    EXPECT_EQ(LastFrameTime, 10016);
    EXPECT_FLOAT_EQ(FrameStats->multi, 0.016f);
    EXPECT_EQ(FrameStats->framedrops, 0);
    EXPECT_EQ(MainCam->Zoom, 9.0f);
    EXPECT_EQ(MainCam->cam->zoom, 9.0f);
    EXPECT_NEAR(MainCam->Z, 0.016f * 100, 1e-4f) << "full speed over the star distance";
}

TEST_F(CameraStep, ALongStepIsCutTo60MsAndCountsAFrameDrop) {
    clock.Advance(1500);
    UpdateCameraStep();
    EXPECT_EQ(FrameTime, 60);
    EXPECT_EQ(FrameStats->framedrops, 1);
    EXPECT_FLOAT_EQ(FrameStats->multi, 0.06f);
    EXPECT_NEAR(MainCam->Z, 6.0f, 1e-4f);
    // The whole 1500 ms are taken as passed, so the part cut off is not made up in the next step.
    EXPECT_EQ(LastFrameTime, 11500);

    clock.Advance(60);
    UpdateCameraStep();
    EXPECT_EQ(FrameStats->framedrops, 1) << "exactly 60 ms is no drop";
}

TEST_F(CameraStep, TheStepGoesOnAcrossTheClocksWrap) {
    // From INT_MAX - 5 it takes 6 ms to reach INT_MIN and 10 more to the new time, 16 in all.
    LastFrameTime = INT_MAX - 5;
    FixedClock wrapped{INT_MIN + 10};
    UpdateCameraStep();
    EXPECT_EQ(FrameTime, 16);
    EXPECT_EQ(LastFrameTime, INT_MIN + 10);
}

}  // namespace
