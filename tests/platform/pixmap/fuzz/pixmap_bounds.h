// What every pixmap a loader gives from fuzzed bytes must hold: a size within the limits and
// within what the file could fill, and pixels that read back.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_loaders.h"

inline void CheckLoadedPixmap(const std::shared_ptr<TPixmap>& pixmap, std::size_t fileBytes,
                              unsigned long long pixelsPerByte) {
    if (!pixmap) return;
    const long long width = pixmap->Width(), height = pixmap->Height();
    if (!AcceptableImageSize(width, height)) __builtin_trap();
    if (static_cast<unsigned long long>(width * height) / pixelsPerByte > fileBytes)
        __builtin_trap();
    pixmap->ReadPixel(0, 0);
    pixmap->ReadPixel(pixmap->Width() - 1, pixmap->Height() - 1);
}
