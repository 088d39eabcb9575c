#include "utility/simplex.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"

namespace {

TEST(Simplex, ConstantsAndDefaults) {
    SeedRandom(1);
    const TSimplex simplex;
    EXPECT_FLOAT_EQ(simplex.F2, 0.3660254f);
    EXPECT_FLOAT_EQ(simplex.G2, 0.2113249f);
    EXPECT_EQ(simplex.F3, 1.0f / 3.0f);
    EXPECT_EQ(simplex.G3, 1.0f / 6.0f);
    EXPECT_EQ(simplex.seed, 1);
    EXPECT_EQ(simplex.octaves, 7);
    EXPECT_EQ(simplex.Scale, 1.0f);
    EXPECT_EQ(simplex.persistence, 0.7f);
    const float expected[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                   {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                   {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(simplex.grad3[i].x, expected[i][0]) << i;
        EXPECT_EQ(simplex.grad3[i].y, expected[i][1]) << i;
        EXPECT_EQ(simplex.grad3[i].z, expected[i][2]) << i;
    }
}

TEST(Simplex, TheTableIs512SeparateDrawsInIndexOrder) {
    SeedRandom(42);
    const TSimplex simplex;
    SeedRandom(42);
    for (int i = 0; i < 512; ++i) {
        // Stops at the first mismatch, since one draw too many or too few would put the later
        // entries out as well.
        ASSERT_EQ(simplex.perm[i], RandomInt(0, 255)) << i;
        ASSERT_EQ(simplex.permMod12[i], simplex.perm[i] % 12) << i;
    }
}

TEST(Simplex, IsRepeatableForASeedAndRandomizeChangesIt) {
    SeedRandom(7);
    TSimplex first;
    SeedRandom(7);
    TSimplex second;
    // Built without seeding again, so its 512 draws continue where those of the second generator
    // ended.
    TSimplex third;
    const float a = first.Noise3D(0.3f, 1.7f, -2.2f);
    EXPECT_EQ(second.Noise3D(0.3f, 1.7f, -2.2f), a);
    EXPECT_EQ(second.Noise_2D(4.1f, 0.2f), first.Noise_2D(4.1f, 0.2f));
    EXPECT_NE(third.perm, first.perm) << "made one after the other";
    first.Randomize();
    EXPECT_NE(first.perm, second.perm);
    EXPECT_NE(first.Noise3D(0.3f, 1.7f, -2.2f), a);
}

TEST(Simplex, FastFloorIsOneLowAtNonPositiveIntegers) {
    const TSimplex simplex;
    EXPECT_EQ(simplex.FastFloor(2.7f), 2);
    EXPECT_EQ(simplex.FastFloor(-2.5f), -3);
    // The results fit truncation toward zero, less one unless the input is above 0: 2.7 gives 2,
    // -2.5 gives -2 - 1 = -3, and 0 gives 0 - 1 = -1.
    EXPECT_EQ(simplex.FastFloor(0.0f), -1);
    EXPECT_EQ(simplex.FastFloor(-2.0f), -3);
    EXPECT_EQ(simplex.FastFloor(1e30f), simplex.FastFloor(-1e30f)) << "beyond Int: the lowest Int";
}

// Every gradient (1, 1, 0): the values below are worked out in single precision by hand.
class OneGradient : public ::testing::Test {
  protected:
    // The constructor has already drawn a random table; zeros in both arrays make every lookup end
    // at grad3[0], so each corner's dot product is simply its x offset plus its y offset.
    void SetUp() override {
        simplex.perm.fill(0);
        simplex.permMod12.fill(0);
    }
    TSimplex simplex;
};

TEST_F(OneGradient, NoiseValues) {
    // The three corners add about 0.011690, -0.000037 and -0.000596; their sum, 0.011057, times 70
    // is 0.77398.
    EXPECT_FLOAT_EQ(simplex.Noise_2D(0.25f, 0.1f), 0.773980677f);
    EXPECT_FLOAT_EQ(simplex.Noise_3D(0.25f, 0.1f, 0.7f), 0.0119145056f);
    EXPECT_FLOAT_EQ(simplex.Noise_3D(0.3f, 0.9f, 0.1f), -0.0800983906f);
    // FastFloor(0) is -1, so the origin counts as the far corner of the cell before it. Corner 2
    // then lies exactly on the point, and its offset of zero gives a dot product of zero.
    EXPECT_EQ(simplex.Noise_2D(0, 0), 0.0f)
        << "x0 = y0 = 1 - 2 G2: only corner 2 reaches, with dot 0";
}

// One point in each of the six orderings of x0, y0 and z0 (all in the first cell, where they
// are the coordinates themselves), worked out in single precision by hand.
TEST_F(OneGradient, EveryOrderingOfTheCornersHasItsOffsets) {
    struct Case {
        float x, y, z, noise;
    };
    // All points stay in cell 0 because each coordinate plus a third of the sum is between 0 and
    // 1. The largest is in the fifth case: 0.44 + 0.79 / 3 is about 0.70.
    const Case cases[] = {
        {0.37f, 0.21f, 0.08f, 0.381791085f},    // x >= y >= z
        {0.33f, 0.05f, 0.19f, 0.392528683f},    // x >= z > y
        {0.15f, 0.02f, 0.41f, 0.170683369f},    // z > x >= y
        {0.04f, 0.12f, 0.29f, 0.293356508f},    // z > y > x
        {0.09f, 0.44f, 0.26f, -0.0768983811f},  // y >= z > x
        {0.27f, 0.35f, 0.11f, 0.226280153f},    // y > x >= z
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(simplex.Noise_3D(c.x, c.y, c.z), c.noise)
            << c.x << " " << c.y << " " << c.z;
}

// The shift is the one value seed + 1: 0.009f + 1 + 1 in two float additions lies one unit in
// the last place away from 0.009f + 2.
TEST_F(OneGradient, TheFractalSumShiftsByTheOneValueSeedPlusOne) {
    simplex.octaves = 1;
    // Guards the test itself: if both sums rounded alike, the exact comparison below could not
    // tell one addition from two.
    ASSERT_NE(0.009f + 1 + 1, 0.009f + 2);
    EXPECT_FLOAT_EQ(simplex.Noise3D(0.009f, 0.5f, 0.25f), -0.00790177286f);
    EXPECT_EQ(simplex.Noise3D(0.009f, 0.5f, 0.25f), simplex.Noise_3D(0.009f + 2, 2.5f, 2.25f));
}

TEST_F(OneGradient, Dots) {
    const Grad g = Grad().Create(1, 2, 3);
    EXPECT_EQ(simplex.Dot3D(g, 1, 1, 1), 6.0f);
    EXPECT_EQ(simplex.Dot2D(g, 1, 1), 3.0f);
}

// A table whose entries differ from their neighbours, so that every index of the corners'
// gradients shows; the values are worked out in single precision by noise_figures.py beside
// this test.
class MixedTable : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 512; ++i) {
            simplex.perm[i] = (i * 97 + 31 + (i >> 8) * 50) % 256;
            simplex.permMod12[i] = simplex.perm[i] % 12;
        }
    }
    TSimplex simplex;
};

TEST_F(MixedTable, NoiseValues) {
    struct Case2 {
        float x, y, noise;
    };
    const Case2 flat[] = {
        {0.25f, 0.1f, 0.5453541278839111f}, {3.7f, -1.2f, 0.18122272193431854f},
        {-5.3f, 8.9f, 0.5794427990913391f}, {300.5f, -260.25f, -0.11917439848184586f},
        {0.6f, 0.9f, 0.4534118175506592f},
    };
    for (const Case2& c : flat) EXPECT_EQ(simplex.Noise_2D(c.x, c.y), c.noise) << c.x << " " << c.y;
    struct Case3 {
        float x, y, z, noise;
    };
    const Case3 solid[] = {
        {0.37f, 0.21f, 0.08f, -0.42391297221183777f},   // x >= y >= z
        {1.33f, 2.05f, -0.81f, 0.4399125576019287f},    // y > x >= z
        {-3.15f, 0.02f, 4.41f, 0.1845785230398178f},    // z > y > x
        {5.04f, -7.12f, 2.29f, 0.19676117599010468f},   // y >= z > x
        {10.09f, 0.44f, -20.26f, 0.2047564685344696f},  // x >= z > y
        {1.87f, 2.26f, -7.82f, -0.6519631147384644f},   // z > x >= y
        {260.4f, -300.7f, 512.9f, -0.7930750846862793f},
    };
    for (const Case3& c : solid)
        EXPECT_EQ(simplex.Noise_3D(c.x, c.y, c.z), c.noise) << c.x << " " << c.y << " " << c.z;
}

TEST_F(MixedTable, FractalSums) {
    EXPECT_EQ(simplex.Noise3D(0.3f, 1.7f, -2.2f), -0.5049591064453125f);
    simplex.seed = 4;
    simplex.octaves = 3;
    simplex.Scale = 0.5f;
    EXPECT_EQ(simplex.Noise3D(0.3f, 1.7f, -2.2f), -0.4616283178329468f);
}

TEST(Simplex, FractalSumShiftsBySeedPlusOneAndDividesByTheAmplitudes) {
    SeedRandom(3);
    TSimplex simplex;
    simplex.octaves = 1;
    EXPECT_EQ(simplex.Noise3D(0.4f, 1.1f, 2.5f),
              simplex.Noise_3D(0.4f + 1 + 1, 1.1f + 1 + 1, 2.5f + 1 + 1));
    simplex.octaves = 2;
    simplex.seed = 4;
    simplex.Scale = 0.5f;
    // With seed 4 the shift is 5, so x = 0.4 becomes 5.4. Scale 0.5 samples it at 2.7, and the
    // second octave doubles the frequency and samples at 5.4 with weight 0.7; the weights 1 + 0.7
    // give the divisor 1.7.
    const float x = 0.4f + 4 + 1, y = 1.1f + 4 + 1, z = 2.5f + 4 + 1;
    const float two =
        (simplex.Noise_3D(x * 0.5f, y * 0.5f, z * 0.5f) + simplex.Noise_3D(x, y, z) * 0.7f) / 1.7f;
    EXPECT_FLOAT_EQ(simplex.Noise3D(0.4f, 1.1f, 2.5f), two);
    simplex.octaves = 0;
    EXPECT_EQ(simplex.Noise3D(0.4f, 1.1f, 2.5f), 0.0f) << "no octaves, no division";
}

TEST(Simplex, StaysNearMinusOneToOneAndDefinedEverywhere) {
    SeedRandom(11);
    const TSimplex simplex;
    float lowest = 0, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float x = static_cast<float>(i) * 0.137f - 300.0f;
        const float n2 = simplex.Noise_2D(x, x * 0.61f);
        const float n3 = simplex.Noise_3D(x, x * 0.61f, -x * 0.29f);
        lowest = std::min({lowest, n2, n3});
        highest = std::max({highest, n2, n3});
    }
    EXPECT_GT(lowest, -1.1f);
    EXPECT_LT(highest, 1.1f);
    // The outer bounds alone would also pass for noise that is zero throughout; these two demand a
    // real spread.
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
    // These inputs lie beyond the range of a 32-bit int, so the cell index cannot be the true
    // floor; the result must still be a number.
    for (float far : {3.0e9f, -3.0e9f, 1e38f}) {
        EXPECT_FALSE(std::isnan(simplex.Noise_2D(far, far)));
        EXPECT_FALSE(std::isnan(simplex.Noise_3D(far, -far, far)));
    }
}

}  // namespace
