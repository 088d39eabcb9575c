#include "utility/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(Interpolation, TwoPointForms) {
    EXPECT_FLOAT_EQ(LinearInterpolate(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(CosineInterpolate(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(CosineInterpolate(0, 10, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(CosineInterpolate(0, 10, 1.0f), 10.0f);
    // (1 - cos 45°) / 2 = 0.1464466, times 10.
    EXPECT_FLOAT_EQ(CosineInterpolate(0, 10, 0.25f), 1.46446609f);
}

TEST(Interpolation, CubicRunsFromTheSecondToTheThirdPoint) {
    EXPECT_FLOAT_EQ(CubicInterpolate(0, 1, 2, 3, 0.5f), 1.5f) << "a line stays a line";
    EXPECT_FLOAT_EQ(CubicInterpolate(5, 1, 7, -2, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(CubicInterpolate(5, 1, 7, -2, 1.0f), 7.0f);
    // The straight line would give 0.5; the outer points bend the curve.
    EXPECT_FLOAT_EQ(CubicInterpolate(0, 0, 1, 0, 0.5f), 0.625f);
}

TEST(Interpolation, HermiteTensionAndBias) {
    EXPECT_FLOAT_EQ(HermiteInterpolate(-100, 2, 4, 100, 0.5f, 1, 0), 3.0f)
        << "T = 0 ignores y0, y3";
    // The slopes are (1 + 1) / 2 = 1 and (1 + 8) / 2 = 4.5, so the middle is 1.5 + (1 - 4.5) / 8 =
    // 1.0625.
    EXPECT_FLOAT_EQ(HermiteInterpolate(0, 1, 2, 10, 0.5f, 0, 0), 1.0625f);
    // Bias 1 doubles both slopes to 2 and 9: 1.5 + (2 - 9) / 8 = 0.625.
    EXPECT_FLOAT_EQ(HermiteInterpolate(0, 1, 2, 10, 0.5f, 0, 1), 0.625f) << "bias scales both";
    EXPECT_FLOAT_EQ(HermiteInterpolate(0, 1, 2, 10, 0.0f, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(HermiteInterpolate(0, 1, 2, 10, 1.0f, 0, 0), 2.0f);
}

TEST(Interpolation, EaseValueTypesAndAmounts) {
    EXPECT_NEAR(EaseValue(5, 0, 10, 1, 1), 7.0710678f, 1e-5);
    EXPECT_NEAR(EaseValue(5, 0, 10, 2, 1), 2.9289322f, 1e-5);
    EXPECT_NEAR(EaseValue(5, 0, 10, 3, 1), 5.0f, 1e-5);
    EXPECT_NEAR(EaseValue(5, 0, 10, 4, 1), 5.0f, 1e-6);
    EXPECT_NEAR(EaseValue(5, 0, 10, 0, 1), 7.0710678f, 1e-5) << "types below 1 are type 1";
    EXPECT_NEAR(EaseValue(5, 0, 10, 1, 0.5f), 6.0355339f, 1e-5);
    EXPECT_NEAR(EaseValue(15, 10, 20, 1, 1), 17.0710678f, 1e-5);
    for (int type : {1, 2, 3, 4}) EXPECT_FLOAT_EQ(EaseValue(5, 0, 10, type, 0), 5.0f) << type;
    // An amount of exactly 1 adds the eased offset to the start; the blend's formula would round
    // differently in the last place.
    EXPECT_EQ(EaseValue(0.7f, 0.1f, 2.9f, 2, 1), 0.2571266293525696f);
    EXPECT_EQ(EaseValue(3.3f, 1.1f, 7.7f, 3, 1), 2.749999761581421f);
}

// The eased value collapses to the lower bound 2, and the amount blends towards it: 3 - 0.25 x 1 =
// 2.75. Type 4 keeps the value 3.
TEST(Interpolation, EaseValueOverAnEmptyRangeHasNoEasedOffset) {
    for (int type : {1, 2, 3}) {
        EXPECT_EQ(EaseValue(3, 2, 2, type, 1), 2.0f) << type;
        EXPECT_EQ(EaseValue(3, 2, 2, type, 0), 3.0f) << type;
        EXPECT_EQ(EaseValue(3, 2, 2, type, 0.25f), 2.75f) << type;
    }
    EXPECT_EQ(EaseValue(3, 2, 2, 4, 1), 3.0f);
}

// Each approach step covers the remaining distance divided by the third argument: 2.5 + 7.5 / 4 =
// 4.375. A divisor of -3 acts like 1 and arrives at once.
TEST(Interpolation, ApproachAndAngles) {
    EXPECT_FLOAT_EQ(ApproachValue(10, 0, 4), 2.5f);
    EXPECT_FLOAT_EQ(ApproachValue(10, 2.5f, 4), 4.375f);
    EXPECT_FLOAT_EQ(ApproachValue(10, 0, 1), 10.0f);
    EXPECT_FLOAT_EQ(ApproachValue(10, 0, -3), 10.0f);
    EXPECT_FLOAT_EQ(PointAngle(0, 0, 1, 1), 45.0f);
    EXPECT_FLOAT_EQ(PointAngle(0, 0, -1, 0), 180.0f);
    EXPECT_FLOAT_EQ(PointAngle(2, 2, 2, 1), -90.0f);
    EXPECT_FLOAT_EQ(DegToRad(180), std::numbers::pi_v<float>);
}

TEST(Interpolation, RadianTrigonometryTakesRadians) {
    const float pi = std::numbers::pi_v<float>;
    EXPECT_FLOAT_EQ(CosRad(0), 1.0f);
    // Read as degrees, pi would give about 0.998.
    EXPECT_NEAR(CosRad(pi), -1.0f, 1e-6);
    EXPECT_NEAR(SinRad(pi / 6), 0.5f, 1e-6);
    EXPECT_NEAR(CosRad(pi / 3), 0.5f, 1e-6);
    EXPECT_NEAR(SinRad(-pi / 2), -1.0f, 1e-6);
}

}  // namespace
