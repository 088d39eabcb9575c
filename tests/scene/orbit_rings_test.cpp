// The camera zoom for a field of view: 1 / tan(fov / 2).
#include "scene/orbit_rings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FovToZoom, TheCotangentOfHalfTheFieldOfView) {
    struct Case {
        float fov;
        double zoom;
    };
    const Case cases[] = {
        {90, 1.0},                  // tan 45 = 1
        {60, std::sqrt(3.0)},       // tan 30 = 1 / sqrt 3
        {120, 1 / std::sqrt(3.0)},  // tan 60 = sqrt 3
        {45, 1 + std::sqrt(2.0)},   // tan 22.5 = sqrt 2 - 1
        {-90, -1.0},                // the tangent's sign
        {180, 0.0},                 // tan 90: infinite, but for rounding
    };
    for (const Case& c : cases) EXPECT_NEAR(FovToZoom(c.fov), c.zoom, 1e-15 * 8) << c.fov;
}

}  // namespace
