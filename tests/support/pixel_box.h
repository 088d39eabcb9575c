// The box of the pixels of a grab that a test picks by their colour.
#pragma once

#include <algorithm>

#include "platform/pixmap/pixmap.h"

struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    int count = 0;
    bool Empty() const { return count == 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Pixels in [x0, x1) x [y0, y1) for which test(red, green, blue) holds.
template <class Test>
PixelBox FindPixels(const TPixmap& pixmap, Test test, int x0 = 0, int y0 = 0, int x1 = 1 << 30,
                    int y1 = 1 << 30) {
    PixelBox box;
    for (int y = std::max(y0, 0); y < std::min(y1, pixmap.Height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, pixmap.Width()); ++x) {
            const int p = pixmap.ReadPixel(x, y);
            if (!test((p >> 16) & 255, (p >> 8) & 255, p & 255)) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    return box;
}
