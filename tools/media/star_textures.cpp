// The star: its surface granulation, the two glows and the thin atmosphere at the limb.
#include <cmath>
#include <vector>

#include "noise.h"
#include "parallel.h"
#include "shapes.h"
#include "sprite_painter.h"
#include "textures.h"

// Granules: bright convection cells parted by dark lanes, under a slower, larger mottling.
// The sphere multiplies two layers of it with texture blend 5 (twice the product), so the grey
// level averages 128 exactly and only the pattern remains.
Image PaintStarDetail() {
    constexpr int kSize = 512;
    constexpr int kCells = 16;
    constexpr float kCell = static_cast<float>(kCells) / kSize;
    std::vector<float> grey(static_cast<std::size_t>(kSize) * kSize);
    ParallelRows(kSize, [&](int y) {
        for (int x = 0; x < kSize; ++x) {
            const float nx = x * kCell, ny = y * kCell;
            // A slight warp makes the cells irregular rather than polygonal.
            const float wx = 0.3f * Fbm(nx, ny, kCells, kCells, 3, 71u);
            const float wy = 0.3f * Fbm(nx + 4.0f, ny + 4.0f, kCells, kCells, 3, 72u);
            const CellDistances cell = CellNoise(nx + wx, ny + wy, kCells, kCells, 73u);
            // Bright, rounded tops that fall off into narrow dark lanes between the cells.
            const float rise = SmoothStep(0.0f, 0.9f, cell.second - cell.nearest);
            const CellDistances small =
                CellNoise(2.0f * (nx + wy), 2.0f * (ny + wx), 2 * kCells, 2 * kCells, 77u);
            const float smallRise = SmoothStep(0.0f, 0.9f, small.second - small.nearest);
            const float granule =
                (0.75f * rise + 0.25f * smallRise) *
                (0.7f + 0.3f * Hash01(static_cast<std::int32_t>(cell.id), 0, 74u));
            const float mottling = Fbm(nx / 4.0f, ny / 4.0f, kCells / 4, kCells / 4, 3, 75u);
            const float fine = Fbm(nx * 4.0f, ny * 4.0f, kCells * 4, kCells * 4, 2, 76u);
            grey[static_cast<std::size_t>(y) * kSize + x] =
                granule * (1.0f + 0.2f * mottling) + 0.08f * fine;
        }
    });
    double sum = 0.0, squares = 0.0;
    for (const float g : grey) {
        sum += g;
        squares += static_cast<double>(g) * g;
    }
    const double mean = sum / grey.size();
    const double deviation = std::sqrt(squares / grey.size() - mean * mean);
    // Spread of about 0.11 around 0.5: visible granules without a blotchy star.
    const float gain = static_cast<float>(0.11 / deviation);
    Image image(kSize, kSize, 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float g = grey[static_cast<std::size_t>(y) * kSize + x];
            const float value = 128.0f / 255.0f + gain * (g - static_cast<float>(mean));
            for (int c = 0; c < 3; ++c) image.At(x, y, c) = value;
        }
    }
    return image;
}

// The inner glow: a bright core over the star's disc (an eighth of the sprite's half-size)
// with a halo that dies out before the clamped border.
Image PaintStarGlow1() {
    return PaintGreySprite(512, [](float x, float y) {
        const float r = std::hypot(x, y);
        const float halo = std::pow(std::max(0.0f, 1.0f - r), 4.0f);
        const float core = std::exp(-(r / 0.13f) * (r / 0.13f));
        return (0.55f * core + 0.45f * halo) * EdgeWindow(r, 0.75f, 0.99f);
    });
}

// The outer glow: wider and softer, a faint haze far around the star.
Image PaintStarGlow2() {
    return PaintGreySprite(512, [](float x, float y) {
        const float r = std::hypot(x, y);
        const float halo = std::pow(std::max(0.0f, 1.0f - r), 2.5f);
        return (0.45f * std::exp(-r / 0.12f) + 0.55f * halo) * EdgeWindow(r, 0.6f, 0.99f);
    });
}

// A thin bright rim at 0.94 of the half-size, where the scaled sprite meets the star's outline,
// fading inwards over the disc and outwards into space.
Image PaintStarAtmosphere() {
    constexpr float kRim = 0.94f;
    return PaintLightSprite(1024, [](float x, float y) {
        const float r = std::hypot(x, y);
        const float d = r - kRim;
        const float rim =
            d < 0.0f ? std::exp(-(d / 0.045f) * (d / 0.045f))
                     : std::exp(-(d / 0.018f) * (d / 0.018f)) + 0.12f * std::exp(-d / 0.02f);
        const float inner = d < 0.0f ? 0.10f * SmoothStep(0.4f, kRim, r) : 0.0f;
        return std::min(1.0f, rim + inner) * EdgeWindow(r, 0.985f, 0.999f);
    });
}
