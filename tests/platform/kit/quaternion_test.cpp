#include "platform/kit/quaternion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/kit/entity.h"
#include "platform/kit/transform.h"

namespace {

struct Angles {
    float pitch, yaw, roll;
};

// QuaternionToEuler takes w last and writes the angles through its last three arguments, while
// TQuaternion's braces start with w.
Angles RoundTrip(float pitch, float yaw, float roll) {
    const TQuaternion q = EulerToQuaternion(pitch, yaw, roll);
    Angles a{};
    QuaternionToEuler(q.x, q.y, q.z, q.w, a.pitch, a.yaw, a.roll);
    return a;
}

void ExpectAngles(const Angles& got, const Angles& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.pitch, want.pitch, tolerance);
    EXPECT_NEAR(got.yaw, want.yaw, tolerance);
    EXPECT_NEAR(got.roll, want.roll, tolerance);
}

TEST(Quaternion, ZeroAnglesGiveTheIdentity) {
    const TQuaternion q = EulerToQuaternion(0, 0, 0);
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
}

TEST(Quaternion, EulerAnglesComeBackOutsideTheVerticalBand) {
    const Angles cases[] = {{10, 20, 30}, {-45, 170, -60}, {80, -100, 5}, {0, 0, 179}};
    for (const Angles& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.yaw << " " << c.roll);
        ExpectAngles(RoundTrip(c.pitch, c.yaw, c.roll), c);
    }
}

TEST(Quaternion, NearVerticalPutsTheTurnAboutTheVerticalIntoRoll) {
    // The pitch snaps to 90 here, yet 80 survives in the cases above, so the band starts somewhere
    // between the two.
    ExpectAngles(RoundTrip(89.9f, 10, 5), {90, 0, 15});
}

TEST(Quaternion, ProductComposesAndNormalizeGivesUnitLength) {
    // Two quarter turns of yaw make a half turn.
    TQuaternion q = MultiplyQuaternions(EulerToQuaternion(0, 90, 0), EulerToQuaternion(0, 90, 0));
    Angles a{};
    QuaternionToEuler(q.x, q.y, q.z, q.w, a.pitch, a.yaw, a.roll);
    EXPECT_NEAR(std::fabs(a.yaw), 180.0f, 1e-3f);

    TQuaternion scaled{2, 0, 0, 0};
    TQuaternion& same = NormalizeQuaternion(scaled);
    EXPECT_EQ(&same, &scaled);
    EXPECT_EQ(scaled.w, 1.0f);

    TQuaternion long5{1, 2, 2, 4};  // length 5
    NormalizeQuaternion(long5);
    EXPECT_EQ((std::array{long5.w, long5.x, long5.y, long5.z}),
              (std::array{0.2f, 0.4f, 0.4f, 0.8f}));
}

// The length is the double square root of the Float sum, and each part is divided by it before
// it is rounded back to Float: one rounding, so each part is the nearest Float to its exact
// quotient, where a Float length would add a second rounding (1 / sqrt 7 would come out one
// step too large).
TEST(Quaternion, NormalizeDividesByTheLengthInDoublePrecision) {
    const struct {
        TQuaternion q;
        double length;
    } cases[] = {{{1, 1, 1, 2}, std::sqrt(7.0)},
                 {{1, 1, 1, 3}, std::sqrt(12.0)},
                 {{3, -1, 2, 5}, std::sqrt(39.0)}};
    for (const auto& c : cases) {
        TQuaternion q = c.q;
        NormalizeQuaternion(q);
        SCOPED_TRACE(testing::Message() << c.q.w << " " << c.q.x << " " << c.q.y << " " << c.q.z);
        EXPECT_EQ((std::array{q.w, q.x, q.y, q.z}),
                  (std::array{
                      static_cast<float>(c.q.w / c.length), static_cast<float>(c.q.x / c.length),
                      static_cast<float>(c.q.y / c.length), static_cast<float>(c.q.z / c.length)}));
    }
}

struct Axes {
    float x[3], y[3], z[3];
};

// The entity's own axes in world space, from the kit's matrices.
Axes WorldAxes(Ref<TEntity> e) {
    Axes a{};
    for (auto [axis, x, y, z] :
         {std::tuple{a.x, 1, 0, 0}, std::tuple{a.y, 0, 1, 0}, std::tuple{a.z, 0, 0, 1}}) {
        TFormVector(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), e,
                    nullptr);
        axis[0] = TFormedX(), axis[1] = TFormedY(), axis[2] = TFormedZ();
    }
    return a;
}

// A child's world orientation is its parent's with its own composed on the right: the product
// of the two quaternions, turned back into angles, must give the same axes. Every angle is
// non-zero, so each cross term of the product counts.
TEST(Quaternion, ProductComposesTurnsAsAParentAndItsChildDo) {
    const std::pair<Angles, Angles> cases[] = {
        {{20, 35, -50}, {-15, 40, 25}},
        {{-30, -120, 70}, {25, -10, -45}},
        {{5, 160, 15}, {60, 75, 100}},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(testing::Message()
                     << first.pitch << " " << first.yaw << " " << first.roll << " then "
                     << second.pitch << " " << second.yaw << " " << second.roll);
        auto parent = CreatePivot();
        auto child = CreatePivot(parent);
        RotateEntity(parent, first.pitch, first.yaw, first.roll);
        RotateEntity(child, second.pitch, second.yaw, second.roll);

        TQuaternion q =
            MultiplyQuaternions(EulerToQuaternion(first.pitch, first.yaw, first.roll),
                                EulerToQuaternion(second.pitch, second.yaw, second.roll));
        Angles a{};
        QuaternionToEuler(q.x, q.y, q.z, q.w, a.pitch, a.yaw, a.roll);
        auto composed = CreatePivot();
        RotateEntity(composed, a.pitch, a.yaw, a.roll);

        const Axes want = WorldAxes(child), got = WorldAxes(composed);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got.x[i], want.x[i], 1e-4f) << "x axis " << i;
            EXPECT_NEAR(got.y[i], want.y[i], 1e-4f) << "y axis " << i;
            EXPECT_NEAR(got.z[i], want.z[i], 1e-4f) << "z axis " << i;
        }
        FreeEntity(parent);
        FreeEntity(composed);
    }
}

TEST(Quaternion, NoLengthGivesANaN) {
    // A zero length cannot be divided out, so the zero quaternion must stay as it is.
    TQuaternion zero{0, 0, 0, 0};
    NormalizeQuaternion(zero);
    EXPECT_EQ(zero.w, 0.0f);
    EXPECT_EQ(zero.x, 0.0f);

    // Too long for a unit quaternion: the sine of the pitch beyond 1 (here 2 w y = 8), and the
    // zero quaternion itself.
    const TQuaternion cases[] = {{2, 0, 2, 0}, {0, 0, 0, 0}, {3, 1, -2, 0.5f}, {1, 1, 1, 1}};
    for (const TQuaternion& q : cases) {
        SCOPED_TRACE(testing::Message() << q.w << " " << q.x << " " << q.y << " " << q.z);
        Angles a{};
        QuaternionToEuler(q.x, q.y, q.z, q.w, a.pitch, a.yaw, a.roll);
        // Asks only for numbers, not for particular angles, since these inputs describe no proper
        // rotation.
        EXPECT_FALSE(std::isnan(a.pitch) || std::isnan(a.yaw) || std::isnan(a.roll));
    }
    Angles a{};
    QuaternionToEuler(0, 2, 0, 2, a.pitch, a.yaw, a.roll);
    EXPECT_FLOAT_EQ(a.pitch, 90.0f) << "past straight up counts as straight up";
}

// Each test gets a new fixture and so an unrotated pivot of its own; freeing it takes it out of
// the world again.
class TurnEntity : public ::testing::Test {
  protected:
    void TearDown() override { FreeEntity(entity); }
    Angles Now() const {
        return {EntityPitch(entity, 0), EntityYaw(entity, 0), EntityRoll(entity, 0)};
    }
    std::shared_ptr<TPivot> entity = CreatePivot();
};

TEST_F(TurnEntity, NoTurnKeepsTheAngles) {
    RotateEntity(entity, 10, 20, 30);
    TurnEntityQuat(entity, 0, 0, 0, 0);
    ExpectAngles(Now(), {10, 20, 30});
}

TEST_F(TurnEntity, PitchTurnsAboutTheEntitysOwnSidewaysAxis) {
    RotateEntity(entity, 0, 90, 0);
    TurnEntityQuat(entity, 10, 0, 0, 0);
    ExpectAngles(Now(), {10, 90, 0});
}

TEST_F(TurnEntity, OwnAxesAndAddedAnglesDifferForAYawOfAPitchedEntity) {
    RotateEntity(entity, 10, 0, 0);
    TurnEntityQuat(entity, 0, 90, 0, 0);
    ExpectAngles(Now(), {0, 90, -10});

    // Starts again from pitch 10. The last argument 1 adds the angles, (10, 0, 0) + (0, 90, 0),
    // where 0 turned about the leaning vertical and moved the pitch into roll.
    RotateEntity(entity, 10, 0, 0);
    TurnEntityQuat(entity, 0, 90, 0, 1);
    ExpectAngles(Now(), {10, 90, 0});
}

// The turn about the entity's own axes starts from its world angles and writes the result as its
// parent-relative angles; the added turn adds to the parent-relative ones.
TEST_F(TurnEntity, UnderATurnedParentOwnAxesReadTheWorldAnglesAndAddedOnesTheParents) {
    auto parent = CreatePivot();
    RotateEntity(parent, 0, 30, 0);
    EntityParent(entity, parent, 0);
    RotateEntity(entity, 10, 0, 0);  // in the world: pitch 10, yaw 30
    TurnEntityQuat(entity, 0, 0, 0, 0);
    ExpectAngles(Now(), {10, 30, 0});

    // The same turn as that of an unparented entity at the world angles (10, 30, 0).
    auto alone = CreatePivot();
    RotateEntity(alone, 10, 30, 0);
    TurnEntityQuat(alone, 0, 20, 0, 0);
    RotateEntity(entity, 10, 0, 0);
    TurnEntityQuat(entity, 0, 20, 0, 0);
    ExpectAngles(Now(), {EntityPitch(alone), EntityYaw(alone), EntityRoll(alone)});
    EXPECT_GT(std::fabs(EntityRoll(alone)), 1) << "a yaw about a pitched entity's own axis";

    RotateEntity(entity, 10, 0, 0);
    TurnEntityQuat(entity, 5, 20, 0, 1);
    ExpectAngles(Now(), {15, 20, 0});
    FreeEntity(alone);
    EntityParent(entity, nullptr);
    FreeEntity(parent);
}

}  // namespace
