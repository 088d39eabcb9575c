// The two flare sprite sheets. Each has 16 x 8 cells of 64 pixels, read left to right and top
// to bottom as the 128 frames of one flare's life; a flare respawns after its last frame, so
// that cell is black. The quads tile each cell by whole texture units without clamping, so
// every picture keeps to its cell and fades out before the cell's border.
#include <cmath>

#include "noise.h"
#include "parallel.h"
#include "shapes.h"
#include "textures.h"

namespace {

constexpr int kColumns = 16, kRows = 8, kCell = 64;
constexpr int kFrames = kColumns * kRows;

// Paints every frame but the last with light(t, x, y): t the flare's age 0..1, (x, y) the
// pixel's place in its cell, -1..1 from the cell's centre, y growing upwards.
template <typename Light>
Image PaintSheet(const Light& light) {
    Image image(kColumns * kCell, kRows * kCell, 3);
    ParallelRows(kRows * kCell, [&](int py) {
        const int row = py / kCell;
        const float y = 1.0f - (py % kCell + 0.5f) / (kCell * 0.5f);
        for (int px = 0; px < kColumns * kCell; ++px) {
            const int frame = row * kColumns + px / kCell;
            if (frame == kFrames - 1) continue;
            const float t = static_cast<float>(frame) / (kFrames - 2);
            const float x = (px % kCell + 0.5f) / (kCell * 0.5f) - 1.0f;
            const float value =
                light(t, x, y) * EdgeWindow(std::max(std::fabs(x), std::fabs(y)), 0.85f, 0.97f);
            for (int c = 0; c < 3; ++c) image.At(px, py, c) = value;
        }
    });
    return image;
}

}  // namespace

// A flat bubble on the surface: a soft lumpy blob that swells, turns into a ring and fades.
Image PaintStarBubble() {
    return PaintSheet([](float t, float x, float y) {
        const float radius = 0.2f + 0.6f * (1.0f - (1.0f - t) * (1.0f - t));
        const float strength = SmoothStep(0.0f, 0.08f, t) * std::pow(1.0f - t, 1.3f);
        const float angle = std::atan2(y, x) / (2.0f * kPi) + 0.5f;  // 0..1 around
        const float lumps = GradientNoise(angle * 8.0f, t * 5.0f, 8, 1 << 16, 81u);
        const float rho = std::hypot(x, y) / (radius * (1.0f + 0.16f * lumps));
        const float blob = (1.0f - 0.6f * t) * std::exp(-2.4f * rho * rho);
        const float ring = 0.7f * t * std::exp(-((rho - 0.75f) / 0.22f) * ((rho - 0.75f) / 0.22f));
        return strength * (blob + ring);
    });
}

// A radial plume: it rises from the cell's centre (the star's surface) towards the cell's top
// edge (away from the star), wavering and frayed, and fades as it reaches its full height.
Image PaintStarFlare() {
    return PaintSheet([](float t, float x, float y) {
        if (y < -0.1f) return 0.0f;
        const float rise = 1.0f - std::pow(1.0f - std::min(1.0f, t / 0.55f), 2.0f);
        const float height = 0.15f + 0.78f * rise;
        const float strength = SmoothStep(0.0f, 0.05f, t) * (1.0f - SmoothStep(0.3f, 1.0f, t));
        const float along = std::max(0.0f, y) / height;  // 0 at the base, 1 at the tip
        if (along >= 1.0f) return 0.0f;
        const float sway = 0.06f * GradientNoise(y * 2.5f, t * 2.0f, 1 << 16, 1 << 16, 91u);
        const float width = 0.1f + 0.2f * along;
        const float across = (x - 0.1f * along * along - sway) / width;
        const float wisps =
            0.6f + 0.5f * Fbm(x * 4.0f, (y - 1.2f * t) * 4.0f, 1 << 16, 1 << 16, 3, 92u);
        const float body = 1.5f * std::exp(-across * across) * std::pow(1.0f - along, 0.5f) *
                           std::sqrt(0.1f / width) * SmoothStep(-0.1f, 0.02f, y) * wisps;
        const float base = 0.5f * std::exp(-(x * x + y * y) / 0.012f);
        return strength * std::min(1.0f, body + base);
    });
}
