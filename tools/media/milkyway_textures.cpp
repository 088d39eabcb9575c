// The galaxy backdrop: the panorama of the Milky Way's band, the detail clouds, the small star
// field and the image of one background star.
#include <array>
#include <cmath>

#include "noise.h"
#include "parallel.h"
#include "shapes.h"
#include "textures.h"

namespace {

using Colour = std::array<float, 3>;

// Adds a round Gaussian dot, wrapping around every edge that wraps.
void AddStar(Image& image, float cx, float cy, float sigma, const Colour& light, bool wrapY) {
    const int reach = static_cast<int>(std::ceil(3.0f * sigma));
    const int x0 = static_cast<int>(std::floor(cx));
    const int y0 = static_cast<int>(std::floor(cy));
    for (int y = y0 - reach; y <= y0 + reach; ++y) {
        if (!wrapY && (y < 0 || y >= image.height)) continue;
        for (int x = x0 - reach; x <= x0 + reach; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float g = std::exp(-(dx * dx + dy * dy) / (2.0f * sigma * sigma));
            for (int c = 0; c < 3; ++c) image.AddWrapped(x, y, c, light[c] * g);
        }
    }
}

// A star's tint from hot blue-white to cool orange-white.
Colour StarTint(float t) {
    return {Mix(0.78f, 1.0f, t), Mix(0.86f, 0.88f, t), Mix(1.0f, 0.72f, t)};
}

// The panorama's noise: kPanoramaPeriod cells once around the circle, so that every noise
// repeats exactly across the image's width.
constexpr int kPanoramaPeriod = 32;

// Optical depth of the dust at noise point (nx, ny), galactic latitude b (degrees): warped
// filaments, dense along the plane (the dark rift), sparse above and below it, none beyond
// about 30 degrees (where it is not computed).
float DustDepth(float nx, float ny, float b, float core) {
    const float absB = std::fabs(b);
    const float reach = EdgeWindow(absB, 18.0f, 30.0f);
    if (reach == 0.0f) return 0.0f;
    constexpr int p = kPanoramaPeriod;
    const float wx = Fbm(nx + 5.2f, ny + 1.3f, p, p, 3, 21u);
    const float wy = Fbm(nx + 1.7f, ny + 9.2f, p, p, 3, 22u);
    // Stretched along the plane, as the galaxy's rotation draws its dust out.
    const float filaments = Fbm(2.0f * nx + 0.9f * wx, 5.0f * ny + 0.6f * wy, 2 * p, 2 * p, 6, 23u);
    const float dust = SmoothStep(-0.3f, 0.5f, filaments);
    const float lane = (b - 0.4f) / (1.0f + 2.0f * core);
    return (2.6f * std::exp(-lane * lane) * (0.4f + 0.6f * dust) +
            1.0f * dust * dust * std::exp(-absB / 6.0f)) *
           (0.7f + 0.5f * core) * reach;
}

// Glowing gas: a few pink clouds near the plane.
float GasGlow(float nx, float ny, float b) {
    const float absB = std::fabs(b);
    if (absB > 25.0f) return 0.0f;
    constexpr int p = 4 * kPanoramaPeriod;
    const float clouds = SmoothStep(0.45f, 0.95f, Fbm(4.0f * nx + 7.0f, 4.0f * ny, p, p, 4, 31u));
    return 0.3f * clouds * std::exp(-absB / 3.0f) * EdgeWindow(absB, 15.0f, 25.0f);
}

}  // namespace

// The band seen from inside, over 360 degrees of longitude. The mesh maps u once around the
// circle (so the left and right edges meet) and v from the top of the band to its bottom,
// about 37 degrees above and below the galactic plane at the middle row. The galactic centre
// sits in the middle column.
Image PaintMilkywayPanorama() {
    constexpr int kWidth = 4096, kHeight = 1024;
    constexpr int p = kPanoramaPeriod;
    constexpr float kCell = static_cast<float>(p) / kWidth;
    const Colour warm{1.0f, 0.80f, 0.58f};
    const Colour cool{0.74f, 0.82f, 1.0f};
    const Colour gasColour{1.0f, 0.32f, 0.42f};
    const Colour reddening{0.75f, 1.0f, 1.3f};  // dust dims blue light most
    Image image(kWidth, kHeight, 3);
    ParallelRows(kHeight, [&](int y) {
        const float v = (y + 0.5f) / kHeight;
        const float latitude = std::atan(0.75f * (1.0f - 2.0f * v)) * 180.0f / kPi;
        const float ny = y * kCell;
        const float fadeOut = EdgeWindow(std::fabs(1.0f - 2.0f * v), 0.55f, 0.97f);
        for (int x = 0; x < kWidth; ++x) {
            const float longitude = ((x + 0.5f) / kWidth - 0.5f) * 360.0f;
            const float nx = x * kCell;
            const float core = std::exp(-(longitude / 30.0f) * (longitude / 30.0f));
            // The plane warps a little away from the centre.
            const float b = latitude - 1.5f * std::sin(longitude * kPi / 180.0f) * (1.0f - core);
            const float absB = std::fabs(b);

            // Star light: a thin disc, brighter and thicker towards the centre, and the bulge.
            const float thickness = 3.2f + 4.0f * core;
            const float discLight =
                (0.3f + 0.4f * std::exp(-std::fabs(longitude) / 70.0f) + 0.3f * core) *
                (std::exp(-absB / thickness) + 0.25f * std::exp(-absB / (3.5f * thickness)));
            const float bl = longitude / 16.0f, bb = b / 7.5f;
            const float bulge = 1.2f * std::exp(-std::pow(bl * bl + bb * bb, 0.7f));
            const float clouds = Fbm(nx, ny, p, p, 5, 11u);
            const float grain = Fbm(nx * 8.0f, ny * 8.0f, p * 8, p * 8, 3, 12u);
            const float discFactor = std::clamp(0.85f + 0.75f * clouds + 0.2f * grain, 0.1f, 2.0f);
            const float tau = DustDepth(nx, ny, b, core);
            const float gas = GasGlow(nx, ny, b);
            const float warmth = 0.2f + 0.6f * core;
            for (int c = 0; c < 3; ++c) {
                const float light = discLight * discFactor * Mix(cool[c], warm[c], warmth) +
                                    bulge * (0.85f + 0.25f * clouds) * warm[c];
                const float seen = light * std::exp(-tau * reddening[c]) +
                                   gas * gasColour[c] * std::exp(-0.5f * tau);
                const float sky = 0.012f * Mix(0.6f, 1.0f, c / 2.0f);
                image.At(x, y, c) = (1.0f - std::exp(-1.7f * (seen + sky))) * fadeOut;
            }
        }
    });
    // Resolved stars, crowding towards the plane.
    for (int i = 0; i < 30000; ++i) {
        const float u = Hash01(i, 0, 41u), spread = Hash01(i, 1, 41u);
        const float side = Hash01(i, 2, 41u) < 0.5f ? -1.0f : 1.0f;
        const float v =
            0.5f + side * (spread < 0.6f ? 0.5f * Hash01(i, 3, 41u)
                                         : -0.05f * std::log(1e-4f + Hash01(i, 3, 41u)));
        if (v <= 0.0f || v >= 1.0f) continue;
        const float m = Hash01(i, 4, 41u);
        const float fade = EdgeWindow(std::fabs(1.0f - 2.0f * v), 0.55f, 0.97f);
        const Colour tint = StarTint(Hash01(i, 5, 41u));
        const float m4 = m * m * m * m;
        const float bright = (0.04f + 0.7f * m4 * m4 * m4 * m4) * fade;
        AddStar(image, u * kWidth, v * kHeight, 0.5f + 0.5f * m4,
                {bright * tint[0], bright * tint[1], bright * tint[2]}, false);
    }
    return image;
}

// Clouds of glowing gas laced with dark filaments, tiling both ways (the band repeats it four
// times around and shifts it by a random offset).
Image PaintMilkywayDetail() {
    constexpr int kSize = 1024;
    constexpr int kPeriod = 4;
    constexpr float kCell = static_cast<float>(kPeriod) / kSize;
    Image image(kSize, kSize, 3);
    ParallelRows(kSize, [&](int y) {
        for (int x = 0; x < kSize; ++x) {
            const float nx = x * kCell, ny = y * kCell;
            const float wx = Fbm(nx + 3.1f, ny + 7.7f, kPeriod, kPeriod, 4, 51u);
            const float wy = Fbm(nx + 8.3f, ny + 2.9f, kPeriod, kPeriod, 4, 52u);
            const float n = Fbm(nx + 0.7f * wx, ny + 0.7f * wy, kPeriod, kPeriod, 7, 53u);
            float cloud = SmoothStep(-0.3f, 1.0f, n);
            cloud *= cloud;
            const float lanes = SmoothStep(0.1f, 0.7f,
                                           Fbm(2.0f * nx + 0.5f * wy, 2.0f * ny + 0.5f * wx,
                                               2 * kPeriod, 2 * kPeriod, 6, 54u));
            cloud *= 1.0f - 0.7f * lanes;
            const float hue = SmoothStep(-0.3f, 0.5f, Fbm(nx, ny, kPeriod, kPeriod, 3, 55u));
            const Colour blue{0.35f, 0.45f, 0.72f};
            const Colour pink{0.78f, 0.32f, 0.48f};
            for (int c = 0; c < 3; ++c) {
                image.At(x, y, c) = 0.75f * cloud * Mix(blue[c], pink[c], hue) + 0.015f;
            }
        }
    });
    return image;
}

// Small stars on black, tiling both ways: mostly faint pinpoints, a few brighter ones.
Image PaintMilkywayStars() {
    constexpr int kSize = 1024;
    Image image(kSize, kSize, 3);
    for (int i = 0; i < 4000; ++i) {
        const float m = Hash01(i, 2, 61u);
        const float m3 = m * m * m;
        const float bright = 0.12f + 0.88f * m3 * m3 * m3;
        const Colour tint = StarTint(Hash01(i, 3, 61u));
        AddStar(image, Hash01(i, 0, 61u) * kSize, Hash01(i, 1, 61u) * kSize, 0.5f + 0.8f * m3 * m3,
                {bright * tint[0], bright * tint[1], bright * tint[2]}, true);
    }
    return image;
}

// One round, soft star. The band draws it additively with texture blend "add": the alpha gives
// the shape, the colour a white-hot core over the star's own tint.
Image PaintMilkywayStar() {
    constexpr int kSize = 128;
    Image image(kSize, kSize, 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float r =
                std::hypot((x + 0.5f) / (kSize * 0.5f) - 1.0f, (y + 0.5f) / (kSize * 0.5f) - 1.0f);
            const float core = std::exp(-(r / 0.14f) * (r / 0.14f));
            const float shape = std::min(
                1.0f, (std::exp(-(r / 0.34f) * (r / 0.34f)) + 0.18f * std::exp(-r / 0.28f)) *
                          EdgeWindow(r, 0.7f, 0.98f));
            for (int c = 0; c < 3; ++c) image.At(x, y, c) = core;
            image.At(x, y, 3) = shape;
        }
    }
    return image;
}
