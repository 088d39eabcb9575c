#include "frame/frame_pass.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The rings shrink and fade together with 1000 / distance, at most 0.33; inside the star
// (a negative distance) they vanish.
TEST(OrbitRingAlpha, FallsWithTheStarDistanceWithin0To033) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        float distance, alpha;
    };
    const Case cases[] = {
        {10000, 0.1f},  {4000, 0.25f},   {3031, 1000 / 3031.0f},
        {3030, 0.33f},  {100, 0.33f},    {0.5f, 0.33f},
        {0, 0.33f},     {-0.5f, 0},      {-10000, 0},
        {kInfinity, 0}, {-kInfinity, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(OrbitRingAlpha(c.distance), c.alpha) << c.distance;
}

}  // namespace
