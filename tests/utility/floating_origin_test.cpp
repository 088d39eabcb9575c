#include "utility/floating_origin.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/kit/entity.h"
#include "platform/kit/kit_test_support.h"

namespace {

class FloatingOrigin : public FreshWorld {
  protected:
    void SetUp() override {
        FreshWorld::SetUp();
        Reset();
        camera = CreatePivot();
        world = CreatePivot();
    }
    void TearDown() override {
        Reset();
        FreshWorld::TearDown();
    }
    static void Reset() {
        OriginX = OriginY = OriginZ = 0;
        AbsoluteX = AbsoluteY = AbsoluteZ = 0;
    }
    std::shared_ptr<TPivot> camera, world;
};

// 2500 with cells of 1000 takes two steps: the camera ends at 500, the world at -2000 and the
// origin at 2000, and 2000 + 500 is the absolute 2500. The comparison is strict, so exactly 1000
// or -1000 stays put.
TEST_F(FloatingOrigin, TheCameraIsShiftedBackByWholeCellsAndTheWorldWithIt) {
    struct Case {
        const char* what;
        float start;
        float wantCamera, wantWorld, wantOrigin;
    };
    const Case cases[] = {
        {"two passes", 2500, 500, -2000, 2000},
        {"one pass below", -1000.5f, -0.5f, 1000, -1000},
        {"exactly the size: nothing", 1000, 1000, 0, 0},
        {"exactly minus the size: nothing", -1000, -1000, 0, 0},
        {"inside", 12, 12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The origin adds up over calls, so each case has to start from zero.
        Reset();
        PositionEntity(camera, c.start, 0, 0);
        PositionEntity(world, 0, 0, 0);
        RecenterOrigin(camera, world, 1000);
        EXPECT_FLOAT_EQ(EntityX(camera, 1), c.wantCamera);
        EXPECT_FLOAT_EQ(EntityX(world, 1), c.wantWorld);
        EXPECT_FLOAT_EQ(OriginX, c.wantOrigin);
        EXPECT_FLOAT_EQ(AbsoluteX, c.start);
        EXPECT_FLOAT_EQ(EntityX(camera, 1) - EntityX(world, 1), c.start)
            << "the camera keeps its place in the world";
    }
}

TEST_F(FloatingOrigin, EachAxisIsShiftedAndTheShiftsAddUp) {
    PositionEntity(camera, 150, -320, 99);
    // On y, -320 needs three steps of +100, giving -20 with the world at 300 and the origin at
    // -300. 99 on z is still inside the cell.
    RecenterOrigin(camera, world, 100);
    EXPECT_FLOAT_EQ(EntityX(camera, 1), 50);
    EXPECT_FLOAT_EQ(EntityY(camera, 1), -20);
    EXPECT_FLOAT_EQ(EntityZ(camera, 1), 99);
    EXPECT_FLOAT_EQ(EntityY(world, 1), 300);
    EXPECT_FLOAT_EQ(OriginY, -300);

    MoveEntity(camera, 0, 0, 200);  // z 299
    // The second call shifts z alone and must leave the origin of x and y as the first call set
    // it.
    RecenterOrigin(camera, world, 100);
    EXPECT_FLOAT_EQ(EntityZ(camera, 1), 99);
    EXPECT_FLOAT_EQ(OriginZ, 200);
    EXPECT_FLOAT_EQ(OriginX, 100);
    EXPECT_FLOAT_EQ(AbsoluteX, 150);
    EXPECT_FLOAT_EQ(AbsoluteY, -320);
    EXPECT_FLOAT_EQ(AbsoluteZ, 299);
}

TEST_F(FloatingOrigin, ACellOfOneUnitWorks) {
    PositionEntity(camera, 2.5f, -1.25f, 0);
    RecenterOrigin(camera, world, 1);
    EXPECT_FLOAT_EQ(EntityX(camera, 1), 0.5f);
    EXPECT_FLOAT_EQ(EntityY(camera, 1), -0.25f);
    EXPECT_FLOAT_EQ(OriginX, 2);
    EXPECT_FLOAT_EQ(OriginY, -1);
}

// A step of zero could not bring the camera closer, and a negative one would push it away.
TEST_F(FloatingOrigin, ASizeOfZeroOrLessDoesNothing) {
    for (const int size : {0, -5}) {
        PositionEntity(camera, 2500, 0, 0);
        RecenterOrigin(camera, world, size);
        EXPECT_FLOAT_EQ(EntityX(camera, 1), 2500);
        EXPECT_FLOAT_EQ(OriginX, 0);
        EXPECT_FLOAT_EQ(AbsoluteX, 0) << "not even the absolute position changes";
    }
}

// Near 1e12 neighbouring floats are 65536 apart, so subtracting 10 gives the same number back. A
// loop that waits for the camera to come inside the cell would spin for ever; reaching the checks
// at all is part of the test.
TEST_F(FloatingOrigin, ACameraTooFarOutForACellToMoveItEnds) {
    for (const float far : {1e12f, -1e12f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(far);
        Reset();
        PositionEntity(camera, far, 5, 0);
        PositionEntity(world, 0, 0, 0);
        RecenterOrigin(camera, world, 10);  // 10 is below a float's step at 1e12
        EXPECT_FLOAT_EQ(EntityX(camera, 1), far);
        EXPECT_FLOAT_EQ(EntityY(camera, 1), 5) << "the other axes are still done";
    }
}

}  // namespace
