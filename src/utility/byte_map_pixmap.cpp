// The image loaders are the only part of the byte maps that needs the pixmap file formats.
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "utility/byte_map.h"
#include "utility/colour.h"

TBank LoadByteMapPixmap(const std::string& path) {
    const auto pixmap = LoadPixmap(path);
    if (!pixmap) return TBank();
    const int width = pixmap->Width(), height = pixmap->Height();
    TBank bank(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ByteMapPoke(bank, GetRed(pixmap->ReadPixel(x, y)), x, y, width);
    return bank;
}
