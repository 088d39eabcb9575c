#include "utility/value_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "noise_tables.h"
#include "platform/core/clock.h"

namespace {

class ValueNoise : public ::testing::Test {
  protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        SetMillisecsSource(nullptr);
    }
    static void Clear() { ClearNoiseTables(); }
    // The identity permutation and the values i / 512: at a lattice point (x, y, z) with a small
    // sum the noise is (x + y + z) / 512.
    static void FillRamp() {
        for (int i = 0; i < 256; ++i) NoisePermutation[i] = NoisePermutation[i + 256] = i;
        for (int i = 0; i < 512; ++i) NoiseValues[i] = static_cast<float>(i) / 512.0f;
    }
};

TEST_F(ValueNoise, IsZeroEverywhereBeforeTheTablesAreFilled) {
    EXPECT_EQ(Noise3(1.5f, -2.25f, 3.0f, 7), 0.0f);
    EXPECT_EQ(Turbulence(10.0f, 3.0f, 1.0f, 128.0f, 7, 0, 3), 0.0f);
}

TEST_F(ValueNoise, LatticePointsGiveTheirValueAndTheSeedShiftsThePoint) {
    FillRamp();
    EXPECT_FLOAT_EQ(Noise3(1, 2, 3, 0), 6 / 512.0f);
    // Seed 1 moves the point to (2, 3, 4), whose sum is 9.
    EXPECT_FLOAT_EQ(Noise3(1, 2, 3, 1), 9 / 512.0f);
    EXPECT_FLOAT_EQ(Noise3(0.5f, 0, 0, 0), 0.5f / 512.0f) << "halfway along x";
    EXPECT_FLOAT_EQ(Noise3(-1, 0, 0, 0), 255 / 512.0f) << "the lattice wraps at 256";
}

TEST_F(ValueNoise, AnyCoordinateAndSeedStayInsideTheTables) {
    FillRamp();
    const float huge = std::numeric_limits<float>::max();
    for (float x : {3.0e9f, -3.0e9f, 1.0e30f, huge, -huge}) {
        // The largest int as seed would overflow if it were added to a lattice index in plain int
        // arithmetic.
        const float n = Noise3(x, x, x, std::numeric_limits<int>::max());
        EXPECT_GE(n, 0.0f) << x;
        EXPECT_LE(n, 1.0f) << x;
    }
    EXPECT_TRUE(
        std::isfinite(Turbulence(1.0e30f, 0, 0, 128, std::numeric_limits<int>::min(), 0, 3)));
}

TEST_F(ValueNoise, TurbulenceSumsOctavesOfHalvingSizeOverTheSizeGiven) {
    FillRamp();
    const float x = 300.0f, y = 40.0f, z = 5.0f;
    const int seed = 3;
    const float sx = x + seed, sy = y + seed, sz = z + seed;
    const float three = (Noise3(sx / 128, sy / 128, sz / 128, seed) * 128 +
                         Noise3(sx / 64, sy / 64, sz / 64, seed) * 64 +
                         Noise3(sx / 32, sy / 32, sz / 32, seed) * 32) /
                        128;
    EXPECT_FLOAT_EQ(Turbulence(x, y, z, 128, seed, 0, 3), three);
    EXPECT_FLOAT_EQ(Turbulence(x, y, z, 1, seed, 0, 7), Noise3(sx, sy, sz, seed))
        << "size 0.5 ends it";
    EXPECT_FLOAT_EQ(Turbulence(x, y, z, 2, seed, 1, 7), Noise3(sx, sy, sz, seed) / 2)
        << "halved once first, divided by the size given";
    EXPECT_EQ(Turbulence(x, y, z, 0.5f, seed, 0, 7), 0.0f);
    EXPECT_EQ(Turbulence(x, y, z, 1, seed, 1, 7), 0.0f) << "halved below 1 first";
    EXPECT_EQ(Turbulence(x, y, z, 0.0f, seed, 0, 7), 0.0f) << "no octave, no division";
    EXPECT_EQ(Turbulence(x, y, z, 128, seed, 3, 3), 0.0f);
}

TEST_F(ValueNoise, SeedZeroTakesTheMillisecondClock) {
    FillRamp();
    // With the clock at 5, seed 0 must behave exactly like seed 5; results for seed 0 thus change
    // with time.
    SetMillisecsSource([] { return 5; });
    EXPECT_EQ(Turbulence(17.5f, 2, 1, 16, 0, 0, 4), Turbulence(17.5f, 2, 1, 16, 5, 0, 4));
    SetMillisecsSource([] { return 6; });
    EXPECT_NE(Turbulence(17.5f, 2, 1, 16, 0, 0, 4), Turbulence(17.5f, 2, 1, 16, 5, 0, 4));
}

// The values are worked out in single precision by noise_figures.py beside this test.
class MixedTables : public ValueNoise {
  protected:
    void SetUp() override { FillMixedNoiseTables(); }
};

TEST_F(MixedTables, NoiseAndTurbulenceValues) {
    EXPECT_EQ(Noise3(1.3f, 2.7f, 0.4f, 0), -0.3097108006477356f);
    EXPECT_EQ(Noise3(-7.25f, 0.6f, 13.9f, 5), -0.060797542333602905f);
    EXPECT_EQ(Noise3(250.8f, -3.3f, 2.05f, -2), -0.4169623553752899f);
    EXPECT_EQ(Turbulence(300, 40, 5, 128, 3, 0, 3), 0.3438744843006134f);
    EXPECT_EQ(Turbulence(17.5f, 2, 1, 16, 9, 1, 7), 0.09097960591316223f) << "halved once first";
}

TEST(NoiseHelpers, FadeAndLerp) {
    EXPECT_EQ(NoiseFade(0.0f), 0.0f);
    EXPECT_EQ(NoiseFade(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(NoiseFade(0.5f), 0.5f);
    // Follows 6t^5 - 15t^4 + 10t^3: at 0.25 that is 0.005859 - 0.058594 + 0.15625 = 0.103516.
    EXPECT_FLOAT_EQ(NoiseFade(0.25f), 0.103515625f);
    EXPECT_FLOAT_EQ(NoiseLerp(0.25f, 2, 4), 2.5f);
}

}  // namespace
