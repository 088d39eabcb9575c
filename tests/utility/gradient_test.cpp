#include "utility/gradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/built_in_data.h"
#include "platform/core/numeric.h"

namespace {

// A gradient description as a list of entries, read the way the built-in data reads its numbers.
class Description {
  public:
    Description(std::initializer_list<double> entries) : entries_(entries) {}

    // Both callbacks advance next_, so the order in which Generate calls them decides which entry
    // becomes which field. A second call goes on where the first stopped.
    bool GenerateInto(TGradient& gradient) {
        return gradient.Generate([this] { return TruncToInt(Next()); }, [this] { return Next(); });
    }
    // Stops at the list's length, because reads past the end do not advance next_.
    std::size_t Read() const { return next_; }

  private:
    // Past the end it yields 0 instead of indexing outside the vector.
    double Next() { return next_ < entries_.size() ? entries_[next_++] : 0.0; }

    std::vector<double> entries_;
    std::size_t next_ = 0;
};

// The defaulted comparison lets one EXPECT_EQ cover all three channels.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed colour with it.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb Entry(const TGradient& gradient, int i) {
    return {gradient.R[i], gradient.G[i], gradient.B[i]};
}

TEST(Gradient, ANewGradientIsEmptyAndBlack) {
    const TGradient gradient;
    EXPECT_EQ(gradient.colors, 0);
    EXPECT_EQ(gradient.steps, 0);
    EXPECT_EQ(gradient.Inverse, 0);
    EXPECT_EQ(gradient.div, 0);
    for (const auto* table : {&gradient.R, &gradient.G, &gradient.B, &gradient.GradientRed,
                              &gradient.GradientGreen, &gradient.GradientBlue}) {
        ASSERT_EQ(table->size(), 65537u);
        EXPECT_EQ(std::count(table->begin(), table->end(), 0), 65537);
    }
    for (const auto* table : {&gradient.P, &gradient.GradientPercent}) {
        ASSERT_EQ(table->size(), 65537u);
        EXPECT_EQ(std::count(table->begin(), table->end(), 0.0f), 65537);
    }
}

TEST(Gradient, StartsFromBlackAndRampsBetweenTheStops) {
    TGradient gradient;
    Description description{2, 100, 0, 7, 50, 255, 0, 0, 100, 0, 0, 255};
    ASSERT_TRUE(description.GenerateInto(gradient));
    EXPECT_EQ(description.Read(), 12u);
    EXPECT_EQ(gradient.colors, 2);
    EXPECT_EQ(gradient.steps, 100);
    EXPECT_EQ(gradient.div, 7);
    EXPECT_EQ(Entry(gradient, 0), (Rgb{0, 0, 0}));
    // Halfway to red is 255 x 25 / 50 = 127.5, cut to 127.
    EXPECT_EQ(Entry(gradient, 25), (Rgb{127, 0, 0}));
    EXPECT_EQ(Entry(gradient, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(Entry(gradient, 75), (Rgb{127, 0, 127}));
    // The single-precision step 5.1 times 50 falls just short of 255.
    EXPECT_EQ(Entry(gradient, 100), (Rgb{0, 0, 254}));
}

// The blue stop at 100 % becomes stop 1 at 100 - 100 = 0 %, and the red one at 50 % becomes stop
// 2. Nothing follows stop 2, so the entries above 50 stay black.
TEST(Gradient, InverseReadsTheStopsBackwardsAndMirrorsThem) {
    TGradient gradient;
    Description description{2, 100, 1, 0, 50, 255, 0, 0, 100, 0, 0, 255};
    ASSERT_TRUE(description.GenerateInto(gradient));
    EXPECT_EQ(gradient.GradientPercent[1], 0.0f);
    EXPECT_EQ(gradient.GradientBlue[1], 255);
    EXPECT_EQ(gradient.GradientPercent[2], 50.0f);
    EXPECT_EQ(Entry(gradient, 0), (Rgb{0, 0, 255})) << "segment 0 has no length";
    EXPECT_EQ(Entry(gradient, 50), (Rgb{254, 0, 0}));
    for (int i = 51; i <= 100; ++i) ASSERT_EQ(Entry(gradient, i), (Rgb{0, 0, 0})) << i;
}

TEST(Gradient, StopsAtOneStepAndPositionsBeyondTheTable) {
    TGradient atZero;
    ASSERT_TRUE(Description({2, 10, 0, 0, 0, 10, 20, 30, 100, 110, 120, 130}).GenerateInto(atZero));
    EXPECT_EQ(Entry(atZero, 0), (Rgb{10, 20, 30})) << "a first stop at 0 % takes entry 0";
    EXPECT_EQ(Entry(atZero, 10), (Rgb{110, 120, 130}));

    // With 0 steps both stops fall on entry 0, and the first one's colour stays.
    TGradient noSteps;
    ASSERT_TRUE(Description({2, 0, 0, 0, 50, 1, 2, 3, 100, 4, 5, 6}).GenerateInto(noSteps));
    EXPECT_EQ(Entry(noSteps, 0), (Rgb{1, 2, 3}));

    // 150 % of 10 steps would be entry 15. The ramp ends at entry 10 instead, so entry 5 holds 100
    // x 5 / 10 = 50.
    TGradient beyond;
    ASSERT_TRUE(Description({1, 10, 0, 0, 150, 100, 0, 0}).GenerateInto(beyond));
    EXPECT_EQ(Entry(beyond, 10), (Rgb{100, 0, 0})) << "held at the last step";
    EXPECT_EQ(Entry(beyond, 5), (Rgb{50, 0, 0}));
    EXPECT_EQ(Entry(beyond, 11), (Rgb{0, 0, 0}));

    TGradient backwards;
    ASSERT_TRUE(Description({2, 10, 0, 0, 80, 255, 0, 0, 20, 0, 255, 0}).GenerateInto(backwards));
    EXPECT_EQ(Entry(backwards, 8), (Rgb{255, 0, 0}));
    EXPECT_EQ(Entry(backwards, 9), (Rgb{0, 0, 0})) << "a segment running backwards writes nothing";
}

// One stop takes 4 + 4 = 8 entries, so the second description starts at entry 8 of the list.
TEST(Gradient, ASecondDescriptionFollowsTheFirstAndOverwrites) {
    TGradient gradient;
    Description two{1, 4, 0, 0, 100, 40, 0, 0, 1, 4, 0, 0, 100, 0, 80, 0};
    ASSERT_TRUE(two.GenerateInto(gradient));
    EXPECT_EQ(Entry(gradient, 4), (Rgb{40, 0, 0}));
    ASSERT_TRUE(two.GenerateInto(gradient));
    EXPECT_EQ(Entry(gradient, 4), (Rgb{0, 80, 0}));
    EXPECT_EQ(two.Read(), 16u);
}

TEST(Gradient, RejectsWhatTheArraysCannotHold) {
    TGradient gradient;
    ASSERT_TRUE(Description({1, 4, 0, 0, 100, 40, 0, 0}).GenerateInto(gradient));

    Description tooMany{65537, 4, 0, 0, 100, 1, 1, 1};
    EXPECT_FALSE(tooMany.GenerateInto(gradient));
    EXPECT_EQ(tooMany.Read(), 4u) << "the stops of a rejected count stay unread";
    EXPECT_FALSE(Description({1, 65537, 0, 0, 100, 1, 1, 1}).GenerateInto(gradient));
    EXPECT_FALSE(Description({-1, 4, 0, 0}).GenerateInto(gradient));
    EXPECT_FALSE(Description({1, -4, 0, 0, 100, 1, 1, 1}).GenerateInto(gradient));

    // Unlike a bad count, a bad position is refused after all 4 + 2 x 4 = 12 entries are read.
    Description negative{2, 4, 0, 0, -5, 1, 1, 1, 100, 2, 2, 2};
    EXPECT_FALSE(negative.GenerateInto(gradient));
    EXPECT_EQ(negative.Read(), 12u) << "the whole description is read";
    EXPECT_FALSE(Description({1, 4, 1, 0, 120, 1, 1, 1}).GenerateInto(gradient))
        << "mirrored to -20 %";

    EXPECT_EQ(gradient.colors, 1);
    EXPECT_EQ(gradient.steps, 4);
    EXPECT_EQ(Entry(gradient, 4), (Rgb{40, 0, 0})) << "the object keeps what it had";
    EXPECT_EQ(gradient.GradientPercent[1], 100.0f);
}

// 65536 steps need entries 0 to 65536. The step 255 / 65536 is exact in single precision, so the
// last entry reaches the full 255.
TEST(Gradient, TheLargestTableFits) {
    TGradient gradient;
    Description largest{1, 65536, 0, 0, 100, 255, 255, 255};
    ASSERT_TRUE(largest.GenerateInto(gradient));
    EXPECT_EQ(gradient.R[65536], 255);
}

TEST(Gradient, ReadsTheBuiltInDataFromWhereverTheReadPositionStands) {
    // The permutation table as a description: 151 stops, Inverse 137 mirrors positions up to
    // 255 % below 0, so the description is read and rejected.
    RestoreData(1);
    TGradient gradient;
    EXPECT_FALSE(gradient.Generate());
    // Four header numbers and four for each stop have been read, although the result is refused.
    EXPECT_EQ(DataPointer, DataTableStart(1) + 4 + 151 * 4);
    EXPECT_EQ(gradient.colors, 0);
}

}  // namespace
