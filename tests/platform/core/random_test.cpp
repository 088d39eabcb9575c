#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(Random, StateSequenceIsTheMinimalStandardWithMultiplier48271) {
    TRandom generator;
    generator.Seed(1);
    std::int32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = generator.NextState();
    EXPECT_EQ(value, 399268537);

    std::minstd_rand reference(987654321);
    generator.Seed(987654321);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(static_cast<std::uint32_t>(generator.NextState()), reference()) << i;
}

TEST(Random, SeedRule) {
    struct Case {
        int seed;
        std::int32_t state;
    };
    const Case cases[] = {
        {0, 0x1234},
        {0x7FFFFFFF, 0x1234},
        {static_cast<int>(0x80000000u), 0x1234},  // low 31 bits 0
        {-1, 0x1234},                             // low 31 bits 0x7FFFFFFF
        {static_cast<int>(0x80000005u), 5},
        {42, 42},
        {-2, 0x7FFFFFFE},
    };
    for (const auto& c : cases) {
        TRandom generator;
        generator.Seed(c.seed);
        EXPECT_EQ(generator.State(), c.state) << c.seed;
    }
}

TEST(Random, RealDrawCombinesTwoSuccessiveStates) {
    TRandom generator;
    generator.Seed(42);
    TRandom copy = generator;
    const std::int32_t s1 = copy.NextState();
    const std::int32_t s2 = copy.NextState();
    const double expected = ((s1 & 0x1FFFFFFC) + (s2 & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
    EXPECT_EQ(generator.NextUnit(), expected);
}

TEST(Random, RangesIncludeTheirBoundsAsStated) {
    SeedRandom(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        const int n = RandomInt(3, 1);  // reversed bounds
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        sawLow |= n == 1;
        sawHigh |= n == 3;
        const double r = RandomDouble(2.0, -1.0);
        ASSERT_GE(r, -1.0);
        ASSERT_LT(r, 2.0);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(Random, RangeMappingIsThePlainOne) {
    TRandom a, b;
    a.Seed(1234);
    b.Seed(1234);
    const double unit = b.NextUnit();
    EXPECT_EQ(a.Double(10.0, 20.0), 10.0 + 10.0 * unit);
    const double unit2 = b.NextUnit();
    EXPECT_EQ(a.Int(5, 9), 5 + static_cast<int>(std::trunc(unit2 * 5.0)));
}

TEST(Random, SeedingRestartsTheSequence) {
    SeedRandom(42);
    const double first = RandomDouble(0, 1);
    const int second = RandomInt(0, 1000);
    SeedRandom(42);
    EXPECT_EQ(RandomDouble(0, 1), first);
    EXPECT_EQ(RandomInt(0, 1000), second);
}

// A stand-in generator replaces the built-in one for tests that script the draws.
struct Scripted : TRandom {
    double Double(double, double) override { return 0.25; }
    int Int(int, int) override { return 3; }
};

TEST(Random, AStandInTakesOverAndCanBeRemoved) {
    Scripted scripted;
    SetRandomGenerator(&scripted);
    EXPECT_EQ(RandomDouble(0, 100), 0.25);
    EXPECT_EQ(RandomInt(0, 100), 3);
    SetRandomGenerator(nullptr);
    SeedRandom(1);
    EXPECT_NE(RandomDouble(0, 100), 0.25);
}

}  // namespace
