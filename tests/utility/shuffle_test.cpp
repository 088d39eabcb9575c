/*
 * Checks the shuffle of an index table that callers share as a global. A helper seeds the random
 * generator, shuffles and copies the leading entries out, so equal seeds must give equal orders.
 * The table is cleared around each test because its size and contents outlive a call.
 */
#include "utility/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/core/random.h"

namespace {

class Shuffle : public ::testing::Test {
  protected:
    void SetUp() override { ShuffleTable.clear(); }
    void TearDown() override { ShuffleTable.clear(); }
};

std::vector<int> Shuffled(int seed, int count) {
    SeedRandom(seed);
    ShuffleIndices(count);
    return {ShuffleTable.begin(), ShuffleTable.begin() + count};
}

TEST_F(Shuffle, APermutationThatFollowsTheSeed) {
    const std::vector<int> first = Shuffled(42, 50);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(50);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity) << "every index once";
    EXPECT_NE(first, identity);
    EXPECT_EQ(Shuffled(42, 50), first);
    EXPECT_NE(Shuffled(43, 50), first);
}

TEST_F(Shuffle, EachEntryButTheLastSwapsWithADrawFromItselfToTheEnd) {
    // The same swaps by hand from the same draws.
    SeedRandom(9);
    std::vector<int> want = {0, 1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        // For five entries the draws come from 0..4, 1..4, 2..4 and 3..4; a fifth could give
        // nothing but 4.
        const int j = RandomInt(i, 4);
        std::swap(want[i], want[j]);
    }
    // Records where the generator stands after four draws; a missing or extra draw in the shuffle
    // would shift this value.
    const double next = RandomDouble(0, 1);
    EXPECT_EQ(Shuffled(9, 5), want);
    EXPECT_EQ(RandomDouble(0, 1), next) << "four draws, no more";
}

TEST_F(Shuffle, TheTableIsSizedForTheCount) {
    ShuffleIndices(1);
    EXPECT_EQ(ShuffleTable, std::vector<int>{0});
    ShuffleIndices(0);
    ShuffleIndices(-3);
    EXPECT_EQ(ShuffleTable, std::vector<int>{0}) << "nothing written";
    ShuffleTable.assign(6, -1);
    ShuffleIndices(3);
    EXPECT_EQ(ShuffleTable.size(), 6u);
    EXPECT_EQ(ShuffleTable[5], -1) << "entries past the count are kept";
}

}  // namespace
