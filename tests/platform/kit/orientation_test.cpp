// The rotation convention, checked against the orientation examples the callers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/kit/kit.h"
#include "platform/kit/kit_test_support.h"

namespace {

using KitOrientation = FreshWorld;

// Takes a direction from e's own space into world space, where a null target means the world. The
// result passes through the kit's shared TFormed values, so all three are read before another
// TForm call can replace them.
Vec3 Axis(Ref<TEntity> e, float x, float y, float z) {
    TFormVector(x, y, z, e, nullptr);
    return {TFormedX(), TFormedY(), TFormedZ()};
}

void ExpectNear(const Vec3& a, const Vec3& b, double tolerance = 1e-4) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Compares plain numbers without folding by 360, so 205 and -155 do not match although they are
// the same turn. With global 0 the angles are relative to the parent, with 1 to the world.
void ExpectAngles(Ref<TEntity> e, double pitch, double yaw, double roll, int global = 0) {
    EXPECT_NEAR(EntityPitch(e, global), pitch, 1e-3);
    EXPECT_NEAR(EntityYaw(e, global), yaw, 1e-3);
    EXPECT_NEAR(EntityRoll(e, global), roll, 1e-3);
}

TEST_F(KitOrientation, PositiveAnglesTurnTheAxesTheDocumentedWay) {
    auto e = CreatePivot();
    // RotateEntity sets the angles outright instead of adding to them, so the three checks need no
    // reset in between.
    RotateEntity(e, 0, 90, 0);
    ExpectNear(Axis(e, 0, 0, 1), {-1, 0, 0});  // yaw: +z towards -x
    RotateEntity(e, 90, 0, 0);
    ExpectNear(Axis(e, 0, 0, 1), {0, -1, 0});  // pitch: +z towards -y
    RotateEntity(e, 0, 0, 90);
    ExpectNear(Axis(e, 1, 0, 0), {0, 1, 0});  // roll: +x towards +y
}

TEST_F(KitOrientation, PointEntityTurnsPlusZOntoTheTarget) {
    auto e = CreatePivot();
    auto target = CreatePivot();
    PositionEntity(e, 1, 2, 3);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-50, 50);
    for (int i = 0; i < 50; ++i) {
        Vec3 t{coordinate(random), coordinate(random), coordinate(random)};
        PositionEntity(target, float(t.x), float(t.y), float(t.z));
        PointEntity(e, target);
        Vec3 d = t - Vec3{1, 2, 3};
        ExpectNear(Axis(e, 0, 0, 1), d.Normalized());
        // The minus signs carry the convention: for d = (-1, 0, 0), atan2(-1, 0) is -90 degrees
        // and the yaw 90, the turn that takes +z to -x. Likewise d = (0, -1, 0) gives pitch 90,
        // nose down.
        EXPECT_NEAR(EntityYaw(e), -RadiansToDegrees(std::atan2(d.x, d.z)), 1e-3);
        EXPECT_NEAR(EntityPitch(e), -RadiansToDegrees(std::atan2(d.y, std::hypot(d.x, d.z))), 1e-3);
        EXPECT_NEAR(VectorYaw(float(d.x), float(d.y), float(d.z)), EntityYaw(e), 1e-3);
        EXPECT_NEAR(VectorPitch(float(d.x), float(d.y), float(d.z)), EntityPitch(e), 1e-3);
    }
}

// The direction-aligned quad: a pivot turned towards t by the quad's own formulas, and its
// corners laid from two edge vectors taken into world orientation.
struct QuadCorners {
    Vec3 v[4];
};

// Puts the pivot at t with its +z pointing away from the origin, and returns corners offset from t
// by one unit along two of the pivot's axes. The mode picks the axes and indexes edges as mode -
// 1, so it must be 1, 2 or 3. The pivot keeps its pose afterwards, and callers read it.
QuadCorners AlignQuad(Ref<TEntity> pivot, Vec3 t, float roll, int mode) {
    PositionEntity(pivot, float(t.x), float(t.y), float(t.z));
    double yaw = -RadiansToDegrees(std::atan2(t.x, t.z));
    // Turns t back by its own yaw, which leaves x1 at 0 but for rounding and z1 as the horizontal
    // distance. For t.x = 3 and t.z = 4 the cosine is 0.8 and the sine -0.6, so x1 = 2.4 - 2.4 = 0
    // and z1 = 3.2 + 1.8 = 5.
    double x1 = t.x * std::cos(DegreesToRadians(yaw)) + t.z * std::sin(DegreesToRadians(yaw));
    double z1 = t.z * std::cos(DegreesToRadians(yaw)) - t.x * std::sin(DegreesToRadians(yaw));
    double pitch = -RadiansToDegrees(std::atan2(t.y, z1));
    double y2 = t.y * std::cos(DegreesToRadians(pitch)) - z1 * std::sin(DegreesToRadians(pitch));
    // y2 has the sign of t.y, so with x1 near 0 this angle is near 0 for a target above and near
    // 180 or -180 for one below.
    double r = -RadiansToDegrees(std::atan2(x1, y2));
    // Cancels that half turn. Depending on the sign of x1 the sum is near 0 or near 360, which is
    // the same roll.
    if (t.y < 0) r += 180;
    RotateEntity(pivot, float(pitch), float(yaw), float(r + roll));
    Vec3 edges[3][2] = {
        {{-1, 0, 0}, {0, -1, 0}}, {{0, -1, 0}, {0, 0, -1}}, {{0, 0, -1}, {-1, 0, 0}}};
    Vec3 a = Axis(pivot, float(edges[mode - 1][0].x), float(edges[mode - 1][0].y),
                  float(edges[mode - 1][0].z));
    Vec3 b = Axis(pivot, float(edges[mode - 1][1].x), float(edges[mode - 1][1].y),
                  float(edges[mode - 1][1].z));
    // The corner order fixes which side is the front. Unrotated in mode 1, a = (-1, 0, 0) and b =
    // (0, -1, 0), so with t = (0, 0, 100) the first corner t - a - b is (1, 1, 100).
    return {{t - a - b, t - a + b, t + a + b, t + a - b}};
}

TEST_F(KitOrientation, QuadExamplesOfTheDirectionAlignedQuads) {
    auto pivot = CreatePivot();
    // Straight ahead, yaw, pitch and roll all come out as 0, so the corners show the bare edge
    // vectors: mode 1 lies across z, mode 2 across x and mode 3 across y.
    QuadCorners mode1 = AlignQuad(pivot, {0, 0, 100}, 0, 1);
    QuadCorners mode2 = AlignQuad(pivot, {0, 0, 100}, 0, 2);
    QuadCorners mode3 = AlignQuad(pivot, {0, 0, 100}, 0, 3);
    const Vec3 expected[3][4] = {
        {{1, 1, 100}, {1, -1, 100}, {-1, -1, 100}, {-1, 1, 100}},
        {{0, 1, 101}, {0, 1, 99}, {0, -1, 99}, {0, -1, 101}},
        {{1, 0, 101}, {-1, 0, 101}, {-1, 0, 99}, {1, 0, 99}},
    };
    for (int i = 0; i < 4; ++i) {
        ExpectNear(mode1.v[i], expected[0][i]);
        ExpectNear(mode2.v[i], expected[1][i]);
        ExpectNear(mode3.v[i], expected[2][i]);
    }
}

TEST_F(KitOrientation, AFaceOnQuadFacesTheCentreWithTheRollAsked) {
    auto pivot = CreatePivot();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    for (int i = 0; i < 100; ++i) {
        Vec3 t{coordinate(random), coordinate(random), coordinate(random)};
        QuadCorners q = AlignQuad(pivot, t, 0, 1);
        Vec3 dir = t.Normalized();
        for (const Vec3& corner : q.v) EXPECT_NEAR((corner - t).Dot(dir), 0, 1e-3);
        // Its front (where (v1 - v0) x (v2 - v0) points) looks back at the centre.
        Vec3 front = (q.v[1] - q.v[0]).Cross(q.v[2] - q.v[0]);
        // For t on +z the edges are (0, -2, 0) and (-2, -2, 0), whose cross product (0, 0, -4)
        // points against dir.
        EXPECT_LT(front.Dot(dir), 0);
        ExpectNear(Axis(pivot, 0, 0, 1), dir);
    }
    // Straight below the origin the roll is still the roll asked for (modulo 360).
    AlignQuad(pivot, {0, -50, 0}, 30, 1);
    // fmod keeps the sign of its first operand, so 720 is added to keep that positive. A remainder
    // just under 360 is as close to the asked roll as one just over 0, hence the smaller of the
    // two distances.
    double roll = std::fmod(EntityRoll(pivot) - 30 + 720, 360.0);
    EXPECT_NEAR(std::min(roll, 360 - roll), 0, 1e-3);
}

TEST_F(KitOrientation, AlignEntityToVectorPointsPlusZAlongTheVector) {
    auto e = CreatePivot();
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    for (int i = 0; i < 50; ++i) {
        Vec3 v{coordinate(random), coordinate(random), coordinate(random)};
        double yaw = -RadiansToDegrees(std::atan2(v.x, v.z));
        // Turning v back by its yaw makes b the horizontal length of v, never the signed z, so the
        // pitch stays within -90 to 90.
        double b = v.z * std::cos(DegreesToRadians(yaw)) - v.x * std::sin(DegreesToRadians(yaw));
        double pitch = -RadiansToDegrees(std::atan2(v.y, b));
        RotateEntity(e, float(pitch), float(yaw), 0);
        ExpectNear(Axis(e, 0, 0, 1), v.Normalized());
    }
}

TEST_F(KitOrientation, RelativeYawOfTargetsAroundTheViewer) {
    auto viewer = CreatePivot();
    // As a child of the viewer, the target is placed in the viewer's frame, so the viewer's own
    // pose must cancel out of the result.
    auto target = CreatePivot(viewer);
    RotateEntity(viewer, 20, 30, 40);
    PositionEntity(viewer, 5, 6, 7);
    const struct {
        float x, y;
        float yaw;
    } cases[] = {{0, 3, 0}, {3, 0, -90}, {-3, 0, 90}};
    for (const auto& c : cases) {
        PositionEntity(target, c.x, c.y, 0);
        TFormPoint(0, 0, 0, target, viewer);
        // The local y stands in for z, which makes straight up yaw 0. The case {3, 0} gives
        // -atan2(3, 0) = -90 degrees.
        EXPECT_NEAR(VectorYaw(TFormedX(), 0, TFormedY()), c.yaw, 1e-3);
    }
}

TEST_F(KitOrientation, TurnEntityTurnsAboutTheEntitysOwnAxes) {
    auto e = CreatePivot();
    RotateEntity(e, 0, 90, 0);
    TurnEntity(e, 10, 0, 0);
    ExpectAngles(e, 10, 90, 0);
    RotateEntity(e, 10, 0, 0);
    TurnEntity(e, 0, 90, 0);
    // The entity's own vertical leans by 10 degrees. A quarter turn about it brings +z level, so
    // the pitch becomes 0 and the lean shows up as a roll of -10.
    ExpectAngles(e, 0, 90, -10);
    RotateEntity(e, 10, 0, 0);
    TurnEntity(e, 0, 90, 0, 1);  // about the world's vertical
    ExpectAngles(e, 10, 90, 0);
}

// The camera's quaternion formulas; composing on the right must equal a turn about the
// entity's own axes.
struct Quat {
    double w, x, y, z;
};

// For a turn in one angle alone, -roll lands in x, pitch in y and yaw in z. QuatToEuler relies on
// this layout and negates the roll again on the way out.
Quat EulerToQuat(double pitch, double yaw, double roll) {
    double cr = std::cos(DegreesToRadians(-roll / 2)), sr = std::sin(DegreesToRadians(-roll / 2));
    double cp = std::cos(DegreesToRadians(pitch / 2)), sp = std::sin(DegreesToRadians(pitch / 2));
    double cy = std::cos(DegreesToRadians(yaw / 2)), sy = std::sin(DegreesToRadians(yaw / 2));
    return {cr * cp * cy + sr * sp * sy, sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy,
            cr * cp * sy - sr * sp * cy};
}

Quat Multiply(const Quat& a, const Quat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x};
}

// Needs a unit quaternion whose pitch is not 90 or -90, because cost, the cosine of the pitch, is
// a divisor. The root is not negative, so the pitch comes back between -90 and 90.
Euler QuatToEuler(const Quat& q) {
    double sint = 2 * q.w * q.y - 2 * q.x * q.z;
    double cost = std::sqrt(1 - sint * sint);
    double sinv = (2 * q.y * q.z + 2 * q.w * q.x) / cost;
    double cosv = (1 - 2 * q.x * q.x - 2 * q.y * q.y) / cost;
    double sinf = (2 * q.x * q.y + 2 * q.w * q.z) / cost;
    double cosf = (1 - 2 * q.y * q.y - 2 * q.z * q.z) / cost;
    return {RadiansToDegrees(std::atan2(sint, cost)), RadiansToDegrees(std::atan2(sinf, cosf)),
            -RadiansToDegrees(std::atan2(sinv, cosv))};
}

TEST_F(KitOrientation, TheCamerasQuaternionTurnAgreesWithTurnEntity) {
    auto camera = CreateCamera();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> pitch(-80, 80), angle(-180, 180);
    for (int i = 0; i < 100; ++i) {
        // Braced initialisers are evaluated left to right, so the seed settles which draw goes to
        // which angle.
        Euler start{pitch(random), angle(random), angle(random)};
        Euler step{pitch(random) / 4, angle(random) / 4, angle(random) / 4};
        RotateEntity(camera, float(start.pitch), float(start.yaw), float(start.roll));
        TurnEntity(camera, float(step.pitch), float(step.yaw), float(step.roll));
        Mat3 byKit = camera->LocalRotation();
        // The start goes on the left and the step on the right; swapped, the step would turn about
        // the outer axes instead of the camera's own.
        Euler e = QuatToEuler(Multiply(EulerToQuat(start.pitch, start.yaw, start.roll),
                                       EulerToQuat(step.pitch, step.yaw, step.roll)));
        // Compares matrices because different angle triples can describe the same rotation.
        Mat3 byQuat = Mat3::Rotation(e.pitch, e.yaw, e.roll);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(byKit.m[r][c], byQuat.m[r][c], 1e-5);
    }
}

TEST_F(KitOrientation, PointerDeflectionTurnsTheCameraTheWayItPoints) {
    auto camera = CreateCamera();
    TurnEntity(camera, 0, 10, 0);  // pointer at the left edge: positive yaw
    EXPECT_LT(Axis(camera, 0, 0, 1).x, 0);
    RotateEntity(camera, 0, 0, 0);
    TurnEntity(camera, -10, 0, 0);  // pointer at the top: negative pitch looks up
    EXPECT_GT(Axis(camera, 0, 0, 1).y, 0);
}

TEST_F(KitOrientation, NearStraightDownYawFoldsIntoRoll) {
    // The pitches differ by 0.1 degrees, about 0.00175 radians, which is why the tolerance is 3e-3
    // and not tighter.
    Mat3 a = Mat3::Rotation(89.9, 10, 5), b = Mat3::Rotation(90, 0, 15);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], 3e-3);
    // At pitch 90 only the sum of yaw and roll matters here, so many triples fit. EulerOf settles
    // on yaw 0 and puts 10 + 5 into the roll.
    Euler e = EulerOf(Mat3::Rotation(90, 10, 5));
    EXPECT_NEAR(e.pitch, 90, 1e-6);
    EXPECT_NEAR(e.yaw, 0, 1e-6);
    EXPECT_NEAR(e.roll, 15, 1e-6);
}

TEST_F(KitOrientation, AnglesReadBackAsSetAndGlobalAnglesFollowTheParent) {
    auto parent = CreatePivot();
    auto child = CreatePivot(parent);
    // The yaw of 205 must not come back folded to -155.
    RotateEntity(child, 10, 205, 30);
    ExpectAngles(child, 10, 205, 30);     // local angles come back as given
    ExpectAngles(child, 10, 205, 30, 1);  // with an unrotated parent global ones too
    RotateEntity(parent, 0, 90, 0);
    RotateEntity(child, 0, 10, 0);
    EXPECT_NEAR(EntityYaw(child, 1), 100, 1e-3);
    // Sets the angles in world terms: under a parent yawed by 90, a global yaw of 45 is a local
    // one of 45 - 90 = -45.
    RotateEntity(child, 5, 45, 0, 1);
    ExpectAngles(child, 5, 45, 0, 1);
    EXPECT_NEAR(EntityYaw(child), -45, 1e-3);
}

}  // namespace
