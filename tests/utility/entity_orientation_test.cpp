#include "utility/entity_orientation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mesh_builders.h"
#include "platform/kit/entity.h"
#include "platform/kit/transform.h"

namespace {

using EntityOrientation = FreshWorld;

TEST(Distances, AreTheEuclideanOnes) {
    EXPECT_EQ(Distance2D(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(Distance3D(1, 2, 3, 1, 2, 3), 0.0f);
    EXPECT_EQ(Distance3D(0, 0, 0, 1, 2, 2), 3.0f);
    EXPECT_EQ(Distance2D(1, 2, 4, 6), 5.0f) << "both points away from the origin";
    EXPECT_EQ(Distance3D(1, 2, 3, 2, 4, 5), 3.0f);
    // Reckoned in double: the squares of 1e20 do not overflow a Float.
    EXPECT_EQ(Distance2D(0, 0, 3e20f, 4e20f), 5e20f);
}

TEST_F(EntityOrientation, RelativeYawIsTheAngleInTheViewersXYPlane) {
    struct Case {
        float x, y, z;
        float yaw;
    };
    // The angle is zero along the viewer's +y and negative towards +x. Depth plays no part: (3, 3,
    // 7) gives -45 as (3, 3, 0) would.
    for (const Case& c : {Case{0, 5, 0, 0}, Case{5, 0, 0, -90}, Case{-5, 0, 0, 90},
                          Case{0, -5, 0, 180}, Case{3, 3, 7, -45}}) {
        auto viewer = CreatePivot(), target = CreatePivot();
        // The viewer stands off the origin, so using the target's world position without
        // subtracting would fail.
        PositionEntity(viewer, 10, 20, 30);
        PositionEntity(target, 10 + c.x, 20 + c.y, 30 + c.z);
        const float yaw = RelativeYaw(viewer, target);
        // Straight behind, +180 and -180 are the same angle.
        EXPECT_NEAR(c.yaw == 180 ? std::fabs(yaw) : yaw, c.yaw, 1e-4)
            << c.x << " " << c.y << " " << c.z;
    }
    // Turned: the viewer's own axes count.
    auto viewer = CreatePivot(), target = CreatePivot();
    RotateEntity(viewer, 0, 0, 90);  // its +y axis now points along world -x
    PositionEntity(target, -5, 0, 0);
    EXPECT_NEAR(RelativeYaw(viewer, target), 0, 1e-4);
}

TEST_F(EntityOrientation, AlignToVectorPointsThePlusZAxisAlongIt) {
    struct Case {
        float x, y, z;
        float pitch, yaw, roll;
    };
    for (const Case& c :
         {Case{0, 0, 1, 0, 0, 0}, Case{1, 0, 0, 0, -90, -90}, Case{0, 1, 1, -45, 0, 0},
          Case{0, -1, 1, 45, 0, 0}, Case{0, 0, -1, 0, 180, -90}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        auto entity = CreatePivot();
        AlignEntityToVector(entity, c.x, c.y, c.z);
        EXPECT_NEAR(EntityPitch(entity), c.pitch, 1e-4);
        // Compares magnitudes, so the sign of the yaw is left open here; the direction check below
        // settles where the axis points.
        EXPECT_NEAR(std::fabs(EntityYaw(entity)), std::fabs(c.yaw), 1e-4);
        EXPECT_NEAR(EntityRoll(entity), c.roll, 1e-4);
    }
    // Slanted vectors have no handy angles, so this loop carries the local +z axis into the world
    // and compares it with the unit vector.
    for (const Vec3& v : {Vec3{1, 2, 3}, Vec3{-4, 1, 0.5}, Vec3{0.3, -2, -1}, Vec3{-1, -1, -1}}) {
        auto entity = CreatePivot();
        AlignEntityToVector(entity, static_cast<float>(v.x), static_cast<float>(v.y),
                            static_cast<float>(v.z));
        TFormVector(0, 0, 1, entity, nullptr);
        const Vec3 along = Vec3{TFormedX(), TFormedY(), TFormedZ()} - v.Normalized();
        EXPECT_LT(along.Length(), 1e-5) << v.x << " " << v.y << " " << v.z;
    }
}

TEST_F(EntityOrientation, TurnTowardsEasesPitchAndRollAndKeepsTheYaw) {
    auto entity = CreatePivot();
    RotateEntity(entity, 0, 30, 0);
    // The target pitch is +45, whereas AlignEntityToVector gives -45 for the same vector (0, 1,
    // 1). The two do not share a sign.
    TurnEntityTowards(entity, 0, 1, 1, 0.5f);
    EXPECT_NEAR(EntityPitch(entity), 22.5, 1e-4) << "halfway to 45";
    EXPECT_NEAR(EntityYaw(entity), 30, 1e-4);
    EXPECT_NEAR(EntityRoll(entity), 0, 1e-4);

    // Rate 1 goes the whole way: pitch falls from 22.5 to 0 and roll reaches 45.
    TurnEntityTowards(entity, -1, 1, 0, 1.0f);
    EXPECT_NEAR(EntityPitch(entity), 0, 1e-4);
    EXPECT_NEAR(EntityRoll(entity), 45, 1e-4) << "the absolute value of the angle";
    TurnEntityTowards(entity, 0, 0, 1, 0.0f);
    EXPECT_NEAR(EntityRoll(entity), 45, 1e-4) << "rate 0 leaves it";
}

// The targets are the absolute values of atan2(z, y) and -atan2(x, y); these directions make both
// negative first, and the entity starts from negative angles.
TEST_F(EntityOrientation, TurnTowardsAimsAtTheAbsoluteAngles) {
    struct Case {
        float x, y, z, rate;
        float pitch, roll;  // from pitch -20, roll -40
    };
    for (const Case& c : {
             Case{1, 1, -1, 1, 45, 45},               // atan2(-1, 1) = -45, -atan2(1, 1) = -45
             Case{1, -1, -1, 0.5f, 57.5f, 47.5f},     // both -135: halfway from -20 and -40 to 135
             Case{2, 1, -1, 0.5f, 12.5f, 11.71747f},  // -atan2(2, 1) = -63.4349
         }) {
        auto entity = CreatePivot();
        RotateEntity(entity, -20, 30, -40);
        TurnEntityTowards(entity, c.x, c.y, c.z, c.rate);
        EXPECT_NEAR(EntityPitch(entity), c.pitch, 1e-3) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(EntityYaw(entity), 30, 1e-3) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(EntityRoll(entity), c.roll, 1e-3) << c.x << " " << c.y << " " << c.z;
    }
}

}  // namespace
