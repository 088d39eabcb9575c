// The loader screen's word and spinner, and the fallback texture.
#include <algorithm>
#include <cmath>

#include "parallel.h"
#include "shapes.h"
#include "sprite_painter.h"
#include "text_raster.h"
#include "textures.h"

// "LOADING" in wide-spaced capitals with a soft glow, centred on a 2:1 sprite.
Image PaintLoaderText(const std::filesystem::path& font) {
    constexpr int kWidth = 512, kHeight = 256;
    const Coverage word = RenderText(font, 84, "LOADING", 14);
    const int left = (kWidth - word.width) / 2;
    const int top = (kHeight - word.height) / 2;
    auto ink = [&](int x, int y) {
        const int wx = x - left, wy = y - top;
        if (wx < 0 || wy < 0 || wx >= word.width || wy >= word.height) return 0.0f;
        return word.At(wx, wy);
    };
    constexpr int kGlow = 6;
    Image image(kWidth, kHeight, 4);
    ParallelRows(kHeight, [&](int y) {
        for (int x = 0; x < kWidth; ++x) {
            float glow = 0.0f;
            for (int dy = -kGlow; dy <= kGlow; dy += 2) {
                for (int dx = -kGlow; dx <= kGlow; dx += 2) {
                    glow += ink(x + dx, y + dy) * std::exp(-(dx * dx + dy * dy) / 18.0f);
                }
            }
            // Light in colour and alpha alike, as the sprite painters store it.
            const float value = std::sqrt(std::min(1.0f, std::max(ink(x, y), 0.09f * glow)));
            for (int c = 0; c < 4; ++c) image.At(x, y, c) = value;
        }
    });
    return image;
}

// One arm of dots winding outwards, growing and brightening towards its head: turned about the
// centre, it reads as spinning. Everything stays inside the inscribed circle, so the clamped
// corners stay dark at every angle.
Image PaintLoaderSpiral() {
    constexpr int kDots = 24;
    return PaintLightSprite(256, [](float x, float y) {
        float light = 0.0f;
        for (int i = 0; i < kDots; ++i) {
            const float t = static_cast<float>(i) / (kDots - 1);
            const float angle = 1.6f * kPi * t;
            const float radius = 0.30f + 0.52f * t;
            const float size = 0.025f + 0.05f * t;
            const float d = std::hypot(x - radius * std::cos(angle), y - radius * std::sin(angle));
            light += (0.15f + 0.85f * t * t) * (1.0f - SmoothStep(size * 0.6f, size, d));
        }
        return light;
    });
}

// Magenta and black checks: no real texture looks like this.
Image PaintNotex() {
    constexpr int kSize = 64, kCheck = 8;
    Image image(kSize, kSize, 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float on = ((x / kCheck + y / kCheck) % 2 == 0) ? 1.0f : 0.0f;
            image.At(x, y, 0) = on;
            image.At(x, y, 2) = on;
        }
    }
    return image;
}
