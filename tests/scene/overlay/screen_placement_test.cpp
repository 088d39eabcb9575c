#include "scene/overlay/screen_placement.h"

#include <gtest/gtest.h>

#include "platform/kit/entity.h"
#include "platform/kit/transform.h"
#include "world/screen.h"
#include "world/screen_size.h"

namespace {

class ScreenPlacement : public ::testing::Test {
  protected:
    // The viewport has to match the screen size, or the projected pixels would not be the ones
    // asked for.
    void SetUp() override {
        SetScreenSize(800, 450, 32, 2);
        UIScale = 0.3125f;
        camera = CreateCamera();
        CameraViewport(camera, 0, 0, 800, 450);
    }
    void TearDown() override {
        while (!WorldRoot().Children().empty()) FreeEntity(WorldRoot().Children().back());
        UIScale = 0.0f;
    }
    std::shared_ptr<TCamera> camera;
};

TEST_F(ScreenPlacement, ASpriteCoversItsScaledRectangleAtHalfTheScreenWidthInFront) {
    auto sprite = CreateSprite(camera);
    // 64 x 32 at UIScale 0.3125: 20 x 10 pixels.
    PositionSprite2D(sprite, 0, 0, 64, 32, 0, 1.0f, 0.0f, 1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(EntityX(sprite), -400 + 10 + 1.0f);
    EXPECT_FLOAT_EQ(EntityY(sprite), 225 - 5 + 1 + 2.0f);
    EXPECT_FLOAT_EQ(EntityZ(sprite), 400 + 3.0f);
    // Half the scaled size, times the scale, each on its own axis; then turned.
    EXPECT_EQ(PositionSprite2D(sprite, 0, 0, 64, 32, 0, 1.5f, 30.0f, 0, 0, 0), 0);
    EXPECT_FLOAT_EQ(sprite->scale_x, 10 * 1.5f);
    EXPECT_FLOAT_EQ(sprite->scale_y, 5 * 1.5f);
    EXPECT_FLOAT_EQ(sprite->angle, 30.0f);
    // Its corners project onto the rectangle's corners (the extra unit moves it one pixel up).
    PositionSprite2D(sprite, 320, 160, 64, 32, 1, 1.0f, 0.0f, 0, 0, 0);
    CameraProject(camera, EntityX(sprite, 1), EntityY(sprite, 1), EntityZ(sprite, 1));
    EXPECT_NEAR(ProjectedX(), 100, 1e-3);
    EXPECT_NEAR(ProjectedY(), 50 - 1, 1e-3);
}

TEST_F(ScreenPlacement, AnEntityMovesUnderThePixelAtItsDepthAndKeepsItsParent) {
    // A parent away from the origin makes local and global positions differ, so a mix-up of the
    // two would show.
    auto parent = CreatePivot();
    PositionEntity(parent, 5, -3, 2);
    auto entity = CreatePivot(parent);
    PositionEntity(entity, 10, 20, 300, 1);
    PositionEntity(camera, 1, 2, -50);
    TurnEntity(camera, 10, 20, 0);
    TFormPoint(10, 20, 300, nullptr, camera);
    // Kept now because the next TFormPoint overwrites the result. The camera is turned, so this
    // depth is not the world z.
    const float depth = TFormedZ();

    PositionEntityOnScreen(camera, entity, 600, 100, 0, 1.0f);
    EXPECT_EQ(GetParent(entity).get(), parent.get());
    TFormPoint(EntityX(entity, 1), EntityY(entity, 1), EntityZ(entity, 1), nullptr, camera);
    EXPECT_NEAR(TFormedZ(), depth, 1e-2);
    CameraProject(camera, EntityX(entity, 1), EntityY(entity, 1), EntityZ(entity, 1));
    EXPECT_NEAR(ProjectedX(), 600, 1e-2);
    EXPECT_NEAR(ProjectedY(), 100, 1e-2);
}

// At depth 0 no point of the camera's plane projects onto a pixel, so there is no place to move
// the entity to.
TEST_F(ScreenPlacement, AnEntityInTheCameraPlaneStaysWhereItIs) {
    auto entity = CreatePivot();
    PositionEntity(entity, 7, 0, 0);
    PositionEntityOnScreen(camera, entity, 600, 100, 0, 1.0f);
    EXPECT_FLOAT_EQ(EntityX(entity, 1), 7);
    EXPECT_FLOAT_EQ(EntityY(entity, 1), 0);
    EXPECT_FLOAT_EQ(EntityZ(entity, 1), 0);
}

}  // namespace
