/*
 * Prepares pixmaps for use as textures by rewriting alpha pixel by pixel or by enlarging the
 * sides. The two alpha functions pass a small per-pixel change to one shared loop, which first
 * makes sure of four-byte RGBA pixels. Because that loop works in place on RGBA input, changes to
 * a window also show in the pixmap it was cut from.
 */
#include "platform/pixmap/texture_pixels.h"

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
        // Fetched anew for each row, since a window's rows do not follow each other directly in
        // memory.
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
    // Compares as int, so a key value outside 0..255 matches no pixel. Pixels that do not match
    // keep their alpha.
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
