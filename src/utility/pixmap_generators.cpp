/*
 * Each generator allocates a pixmap, writes its pixels directly and hands over ownership, keeping
 * no state between calls. The two round images are built from 256 concentric rings, each a single
 * grey value copied to all four channels. The noise strip works out one grey and one alpha per
 * column and repeats them down the rows. The generators that take a size return early when no
 * pixmap could be created.
 */
#include "utility/pixmap_generators.h"

#include <algorithm>
#include <cmath>

#include "base/math_functions.h"
#include "platform/core/degrees.h"
#include "platform/core/numeric.h"
#include "platform/pixmap/pixmap.h"
#include "utility/colour.h"
#include "utility/value_noise.h"

namespace {

constexpr int RingCount = 256;

// One ring of radius i around (centre, centre) in steps of 0.1 degrees; the single-precision
// angle passes 360 after 3600 steps.
void DrawRing(TPixmap& pixmap, double centre, int i, int colour) {
    // At radius 255 the circle is about 1602 pixels long, so 3600 steps move less than half a
    // pixel each and leave no gaps along the ring.
    for (float angle = 0.0f; angle <= 360.0f; angle += 0.1f) {
        // Centre 255 with radius 255 reaches 0 to 510, and centre 256 reaches 1 to 511, so both
        // stay inside 512 pixels.
        const int x = TruncToInt(centre + SinDeg(angle) * i);
        const int y = TruncToInt(centre + CosDeg(angle) * i);
        pixmap.WritePixel(x, y, colour);
    }
}

// The multiplication copies a byte into all four channels, alpha included: 128 becomes 0x80808080.
// It is done unsigned because values above 127 would overflow an int.
int Grey(int v) {
    return static_cast<int>(static_cast<unsigned>(v) * 0x01010101u);
}

// A ramp from 0 at `from` to 255 at `to`, beyond both ends unbounded. A ramp of no length is no
// fade at all: full strength.
int Ramp(float i, float from, float to) {
    if (from == to) return 255;
    return TruncToInt(MapRange(i, from, to, 0.0f, 255.0f, 0));
}

// Noise of 0 lands midway between outMin and outMax, so 64 and 192 give 128. Noise outside
// -0.7..0.7 overshoots the band and is held to a byte.
int NoiseBand(float px, int seed, float size, int last, float outMin, float outMax) {
    const float noise = Turbulence(px, 0.0f, 0.0f, size, seed, 0, last);
    return ClampInt(TruncToInt(MapRange(noise, -0.7f, 0.7f, outMin, outMax, 0)), 0, 255);
}

}  // namespace

std::shared_ptr<TPixmap> CreateFramePixmap(int size, int r, int g, int b, int a) {
    auto pixmap = TPixmap::Create(size, size, PF_RGBA8888, 4);
    if (!pixmap) return nullptr;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            // Integer division makes the inside faint: an alpha of 200 gives 4, and one below 50
            // gives 0. The border writes below must come after this one.
            pixmap->WritePixel(x, y, MakeARGB(r, g, b, a / 50));
            if (x == 0 || x == size - 1) pixmap->WritePixel(x, y, MakeARGB(r, g, b, a));
            if (y == 0 || y == size - 1) pixmap->WritePixel(x, y, MakeARGB(r, g, b, a));
        }
    }
    return pixmap;
}

std::shared_ptr<TPixmap> CreateGlowPixmap() {
    auto pixmap = TPixmap::Create(512, 512, PF_RGBA8888, 4);
    // All bits set is opaque white, which remains wherever no ring is drawn.
    pixmap->ClearPixels(-1);
    for (int i = 0; i < RingCount; ++i) {
        // The divisor falls from about 1.29 at the centre to 1 at radius 255, darkening the inner
        // rings slightly: ring 128 gets 112.
        const double falloff = std::exp((255 - i) * static_cast<double>(0.001f));
        const int v = std::clamp(TruncToInt(i * static_cast<double>(1.0f) / falloff), 0, 255);
        DrawRing(*pixmap, 255.0, i, Grey(v));
    }
    return pixmap;
}

std::shared_ptr<TPixmap> CreateFadePixmap() {
    auto pixmap = TPixmap::Create(512, 512, PF_RGBA8888, 4);
    for (int i = 0; i < RingCount; ++i) DrawRing(*pixmap, 256.0, i, Grey(std::min(255 - i, 255)));
    return pixmap;
}

std::shared_ptr<TPixmap> CreateColorPixmap(int r, int g, int b) {
    auto pixmap = TPixmap::Create(2, 2, PF_RGB888, 4);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) pixmap->WritePixel(x, y, MakeRGB(r, g, b));
    return pixmap;
}

std::shared_ptr<TPixmap> CreateSolidPixmap(int size, int r, int g, int b, float alpha) {
    auto pixmap = TPixmap::Create(size, size, PF_RGBA8888, 4);
    if (!pixmap) return nullptr;
    const int colour = MakeARGB(r, g, b, TruncToInt(alpha * 255.0));
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) pixmap->WritePixel(x, y, colour);
    return pixmap;
}

std::shared_ptr<TPixmap> CreateNoiseStripPixmap(int count, int seed, float xScale, float fade) {
    auto pixmap = TPixmap::Create(count, 32, PF_RGBA8888, 4);
    if (!pixmap) return nullptr;
    const float total = static_cast<float>(count);
    const float fadeEnd = total * fade;
    for (int i = 0; i < count; ++i) {
        const float column = static_cast<float>(i);
        const float px = column * xScale;
        const int f = NoiseBand(px, seed, 128.0f, 3, 64.0f, 192.0f);
        const int g = NoiseBand(px, seed, 32.0f, 5, 96.0f, 255.0f);
        const int h = NoiseBand(px, seed, 1.0f, 7, 0.0f, 64.0f);
        const int rise = Ramp(column, 0.0f, fadeEnd);
        const int fall = Ramp(column, total, fadeEnd);
        // Both ramps pass 255 beyond their full-strength end, hence the clamp. With 512 columns
        // and a fade of 0.25, column 64 has a rise of 127 and a fall of 297.
        const int envelope = ClampInt(BlendChannel(rise, fall, "Multiply"), 0, 255);
        // Up to 1016: only its low byte reaches the alpha.
        const int m = BlendChannel(envelope, f, "Multiply");
        const int grey = BlendChannel(BlendChannel(m, g, "Softlight"), h, "Lighten");
        for (int y = 0; y < 32; ++y) pixmap->WritePixel(i, y, MakeARGB(grey, grey, grey, m));
    }
    return pixmap;
}
