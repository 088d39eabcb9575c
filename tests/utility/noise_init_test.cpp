/*
 * Checks that NoiseInit fills the permutation and value tables and that Noise3 and Turbulence then
 * read from them. The tables are globals, so the fixture zeroes them around each test. Each test
 * seeds the shared random generator before NoiseInit, which makes the drawn values repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/built_in_data.h"
#include "platform/core/random.h"
#include "utility/value_noise.h"

namespace {

class NoiseInitialised : public ::testing::Test {
  protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        NoisePermutation.fill(0);
        NoiseValues.fill(0.0f);
    }
};

TEST_F(NoiseInitialised, ReadsThePermutationAndDrawsTwoValuesPerEntry) {
    EXPECT_EQ(Noise3(3.3f, 1.2f, 0.5f, 9), 0.0f) << "before";
    SeedRandom(42);
    NoiseInit(2.0f);
    EXPECT_EQ(DataPointer, DataTableStart(2));

    const int start[] = {151, 160, 137, 91, 90, 15};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(NoisePermutation[i], start[i]);
    std::vector<int> lower(NoisePermutation.begin(), NoisePermutation.begin() + 256);
    EXPECT_TRUE(std::equal(lower.begin(), lower.end(), NoisePermutation.begin() + 256));
    // Sorted, the lower half must be exactly 0 to 255, so no value is missing or repeated.
    std::sort(lower.begin(), lower.end());
    std::vector<int> all(256);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(lower, all);
    EXPECT_EQ(NoisePermutation[512], 0);

    // The same seed replays the draws: the first goes to entry 0, the second to entry 256, the
    // third to entry 1.
    SeedRandom(42);
    for (int i = 0; i < 256; ++i) {
        const auto low = static_cast<float>(RandomDouble(-2.0, 2.0));
        const auto high = static_cast<float>(RandomDouble(-2.0, 2.0));
        ASSERT_EQ(NoiseValues[i], low) << i;
        ASSERT_EQ(NoiseValues[i + 256], high) << i;
    }
}

TEST_F(NoiseInitialised, AfterwardsTheNoiseIsTheLatticeValuesBlended) {
    SeedRandom(5);
    NoiseInit(1.0f);
    const auto& p = NoisePermutation;
    // Whole coordinates leave nothing to blend. The sums can pass 255, which the repeated half of
    // the permutation allows for.
    EXPECT_EQ(Noise3(1, 2, 3, 0), NoiseValues[p[p[1] + 2] + 3]);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float x = static_cast<float>(i) * 0.173f;
        const float n = Noise3(x, x * 0.37f, -x * 0.11f, 4);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
    const float turbulence = Turbulence(12.5f, 3, 0, 64, 77, 0, 4);
    EXPECT_NE(turbulence, 0.0f);
    EXPECT_EQ(Turbulence(12.5f, 3, 0, 64, 77, 0, 4), turbulence) << "repeatable for a seed";
}

}  // namespace
