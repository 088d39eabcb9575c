/*
 * Pins the results of small numeric helpers at their edges: input outside the range, bounds in
 * reverse order, negative fractions and empty arrays. The tests pass literals straight to the
 * functions and share no state.
 */
#include "base/math_functions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MathFunctions, MapRangeExtrapolatesWithoutClamp) {
    EXPECT_FLOAT_EQ(MapRange(5, 0, 10, 1, -1, 0), 0);
    EXPECT_FLOAT_EQ(MapRange(0, 0, 10, 1, -1, 0), 1);
    EXPECT_FLOAT_EQ(MapRange(10, 0, 10, 1, -1, 0), -1);
    EXPECT_FLOAT_EQ(MapRange(20, 0, 10, 0, 1, 0), 2);
    EXPECT_FLOAT_EQ(MapRange(20, 0, 10, 0, 1, 1), 1);
    // The output range falls from 1 to -1, so the clamp must hold at its first end. Without it, -5
    // would give 1 + (-0.5)(-2) = 2.
    EXPECT_FLOAT_EQ(MapRange(-5, 0, 10, 1, -1, 1), 1);
}

TEST(MathFunctions, Clamps) {
    EXPECT_EQ(ClampInt(300, 0, 256), 256);
    EXPECT_EQ(ClampInt(-4, 0, 256), 0);
    // With the bounds reversed the lower one wins: 5 is below 10, so 10 comes back although the
    // upper bound is 0.
    EXPECT_EQ(ClampInt(5, 10, 0), 10);
    EXPECT_FLOAT_EQ(ClampFloat(1.5f, -1, 1), 1);
    EXPECT_FLOAT_EQ(ClampFloat(0.2f, 0, 0.33f), 0.2f);
    EXPECT_FLOAT_EQ(ClampFloat(5, 10, 0), 10);
    EXPECT_EQ(MinFloat(1, 1), 1);
    EXPECT_EQ(MaxFloat(2, 3), 3);
}

TEST(MathFunctions, WrapTakesOneStepOnly) {
    EXPECT_FLOAT_EQ(Wrap(370, 0, 360), 10);
    EXPECT_FLOAT_EQ(Wrap(-10, 0, 360), 350);
    EXPECT_FLOAT_EQ(Wrap(360, 0, 360), 360);
    EXPECT_FLOAT_EQ(Wrap(0, 0, 360), 0);
    // 800 loses 360 once and stays outside the range at 440.
    EXPECT_FLOAT_EQ(Wrap(800, 0, 360), 440);
}

TEST(MathFunctions, Tests) {
    EXPECT_EQ(InRange(1, 1, 2), 1);
    EXPECT_EQ(InRange(2, 1, 2), 0);
    EXPECT_EQ(Trunc(2.7f), 2);
    EXPECT_EQ(Trunc(-2.7f), -2);
    // The fraction is measured from the next lower whole number: -0.25 - (-1) = 0.75.
    EXPECT_DOUBLE_EQ(Frac(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(Frac(3.0), 0.0);
    // The result is 1 only for the value above both others: 3 merely equals the third argument, 0
    // is below both, and 5 is above 3 but below 10.
    EXPECT_EQ(Step(3, 1, 3), 0.0f);
    EXPECT_EQ(Step(0, 1, 3), 0.0f);
    EXPECT_EQ(Step(5, 10, 3), 0.0f);
    EXPECT_EQ(Step(4, 1, 3), 1.0f);
    EXPECT_EQ(Mix(2, 7, 1), 2);
    EXPECT_EQ(Mix(2, 7, 0), 7);
}

TEST(MathFunctions, BodeDistanceUsesSinglePrecisionConstants) {
    // The values follow 0.4 + 0.3 * 2^(n-2): n = 4 gives 0.4 + 1.2 = 1.6, and n = 1 gives 0.4 +
    // 0.15 = 0.55.
    EXPECT_NEAR(BodeDistance(2), 0.7, 1e-7);
    EXPECT_NEAR(BodeDistance(3), 1.0, 1e-7);
    EXPECT_NEAR(BodeDistance(4), 1.6, 1e-7);
    EXPECT_NEAR(BodeDistance(1), 0.55, 1e-7);
    // Compared exactly, because 0.4f and 0.3f widened to double differ from the double constants
    // by too little for the 1e-7 tolerance above to notice.
    EXPECT_EQ(BodeDistance(2), static_cast<double>(0.4f) + static_cast<double>(0.3f));
}

TEST(MathFunctions, ArrayMinMaxGivesTheSmallestOrTheLargest) {
    struct Case {
        std::vector<int> values;
        int which, result;
    };
    const Case cases[] = {
        {{3, -1, 7}, 0, -1},
        {{3, -1, 7}, 1, 7},
        {{3, -1, 7}, -1, 7},  // any which but 0 asks for the largest
        {{42}, 0, 42},
        {{42}, 1, 42},
        {{5, 5, INT_MIN, INT_MAX, 5}, 0, INT_MIN},
        {{5, 5, INT_MIN, INT_MAX, 5}, 1, INT_MAX},
        {{}, 0, 0},  // an empty array gives 0
        {{}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << " values, which " << c.which);
        EXPECT_EQ(ArrayMinMax(c.values, c.which), c.result);
    }
}

}  // namespace
