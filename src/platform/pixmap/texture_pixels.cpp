#include "platform/pixmap/texture_pixels.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace {

std::shared_ptr<TPixmap> AsRGBA(std::shared_ptr<TPixmap> pixmap) {
    if (!pixmap || pixmap->Format() == PF_RGBA8888) return pixmap;
    return pixmap->Convert(PF_RGBA8888);
}

template <class Change>
std::shared_ptr<TPixmap> ChangeEachPixel(std::shared_ptr<TPixmap> pixmap, Change change) {
    pixmap = AsRGBA(std::move(pixmap));
    if (!pixmap) return nullptr;
    for (int y = 0; y < pixmap->Height(); ++y) {
        std::uint8_t* p = pixmap->PixelPtr(0, y);
        for (int x = 0; x < pixmap->Width(); ++x, p += 4) change(p);
    }
    return pixmap;
}

int NextPowerOfTwo(int size) {
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(size)));
}

}  // namespace

std::shared_ptr<TPixmap> ApplyAlpha(std::shared_ptr<TPixmap> pixmap) {
    return ChangeEachPixel(std::move(pixmap), [](std::uint8_t* p) {
        p[3] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
    });
}

std::shared_ptr<TPixmap> MaskPixmap(std::shared_ptr<TPixmap> pixmap, int red, int green, int blue) {
    return ChangeEachPixel(std::move(pixmap), [red, green, blue](std::uint8_t* p) {
        if (p[0] == red && p[1] == green && p[2] == blue) p[3] = 0;
    });
}

std::shared_ptr<TPixmap> AdjustPixmap(std::shared_ptr<TPixmap> pixmap) {
    if (!pixmap) return nullptr;
    const int width = NextPowerOfTwo(pixmap->Width());
    const int height = NextPowerOfTwo(pixmap->Height());
    if (width == pixmap->Width() && height == pixmap->Height()) return pixmap;
    return ResizePixmap(*pixmap, width, height);
}

namespace {

bool PowerOfTwo(int n) {
    return n > 0 && std::has_single_bit(static_cast<unsigned>(n));
}

std::uint8_t Mean(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a + b + 1) >> 1);
}

}  // namespace

std::shared_ptr<TPixmap> HalfPixmap(const TPixmap& pixmap) {
    const int width = pixmap.Width(), height = pixmap.Height();
    if (pixmap.Format() != PF_RGBA8888 || !PowerOfTwo(width) || !PowerOfTwo(height) ||
        (width == 1 && height == 1))
        return nullptr;
    const int halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
    auto half = TPixmap::Create(halfWidth, halfHeight, PF_RGBA8888);
    if (!half) return nullptr;
    // A side of 1 takes its one texel twice.
    const int across = width > 1 ? 4 : 0;
    for (int y = 0; y < halfHeight; ++y) {
        const std::uint8_t* top = pixmap.PixelPtr(0, height > 1 ? 2 * y : 0);
        const std::uint8_t* bottom = pixmap.PixelPtr(0, height > 1 ? 2 * y + 1 : 0);
        std::uint8_t* out = half->PixelPtr(0, y);
        for (int x = 0; x < halfWidth; ++x, top += 2 * across, bottom += 2 * across, out += 4)
            for (int c = 0; c < 4; ++c)
                out[c] = Mean(Mean(top[c], top[across + c]), Mean(bottom[c], bottom[across + c]));
    }
    return half;
}
