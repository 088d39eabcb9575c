/*
 * Turns lattice cells into repeatable values by hashing their integer coordinates, so the only
 * stored data is a constant gradient table and threads can call in freely. GradientNoise blends
 * the pull of four hashed corners, and Fbm stacks it at doubling frequencies. CellNoise uses the
 * same hash to place points instead. Coordinates are wrapped before they are hashed, which makes
 * opposite edges of a period agree.
 */
#include "noise.h"

#include <cmath>

namespace {

// Periods are powers of two, so wrapping is a mask (also for negative lattice points).
int Wrap(int i, int period) {
    return i & (period - 1);
}

// The cast truncates towards zero, so negative fractions need one step down: -1.25 casts to -1 and
// becomes -2.
int Floor(float x) {
    const int i = static_cast<int>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}

// Slope and curvature are both zero at 0 and 1, so neighbouring cells join without a visible
// crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Eight unit gradients, evenly spread around the circle.
constexpr float kDiagonal = 0.70710678f;
constexpr float kGradients[8][2] = {
    {1.0f, 0.0f},  {kDiagonal, kDiagonal},   {0.0f, 1.0f},  {-kDiagonal, kDiagonal},
    {-1.0f, 0.0f}, {-kDiagonal, -kDiagonal}, {0.0f, -1.0f}, {kDiagonal, -kDiagonal}};

float Corner(int ix, int iy, float dx, float dy, std::uint32_t seed) {
    const float* g = kGradients[Hash(ix, iy, seed) & 7u];
    return g[0] * dx + g[1] * dy;
}

}  // namespace

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216,
    // so rounding never reaches 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float GradientNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const int ix = Floor(x);
    const int iy = Floor(y);
    const float dx = x - static_cast<float>(ix);
    const float dy = y - static_cast<float>(iy);
    const int x0 = Wrap(ix, periodX);
    const int y0 = Wrap(iy, periodY);
    // The last cell's far corner is corner 0 again; with period 32, x0 = 31 gives x1 = 0.
    const int x1 = x0 + 1 == periodX ? 0 : x0 + 1;
    const int y1 = y0 + 1 == periodY ? 0 : y0 + 1;
    const float n00 = Corner(x0, y0, dx, dy, seed);
    const float n10 = Corner(x1, y0, dx - 1.0f, dy, seed);
    const float n01 = Corner(x0, y1, dx, dy - 1.0f, seed);
    const float n11 = Corner(x1, y1, dx - 1.0f, dy - 1.0f, seed);
    const float u = Fade(dx);
    const float v = Fade(dy);
    // Plain 2D gradient noise stays within about ±0.7; scale it to about ±1.
    return 1.4f * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

float Fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Periods double along with the coordinates, so each octave still repeats over the first
        // one's period. The seed step gives each octave its own pattern.
        sum += amplitude * GradientNoise(x, y, periodX, periodY, seed + 977u * o);
        total += amplitude;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
        amplitude *= 0.5f;
    }
    // The octaves are independent, so their sum spreads less than its largest possible value.
    return sum / total * 1.6f;
}

CellDistances CellNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const int ix = Floor(x);
    const int iy = Floor(y);
    CellDistances result{1e9f, 1e9f, 0};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int cx = Wrap(ix + i, periodX);
            const int cy = Wrap(iy + j, periodY);
            // The point's position uses the unwrapped cell, keeping distances right across the
            // seam, while its offset is hashed from the wrapped one. The y offset takes seed + 1,
            // so a call uses up two seeds.
            const float px = static_cast<float>(ix + i) + Hash01(cx, cy, seed);
            const float py = static_cast<float>(iy + j) + Hash01(cx, cy, seed + 1u);
            const float d = std::hypot(px - x, py - y);
            if (d < result.nearest) {
                result.second = result.nearest;
                result.nearest = d;
                result.id = static_cast<std::uint32_t>(cy * periodX + cx);
            } else if (d < result.second) {
                result.second = d;
            }
        }
    }
    return result;
}
