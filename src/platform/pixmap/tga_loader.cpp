/*
 * Decodes uncompressed TGA bytes into a pixmap with its top row first. The header fields pick a
 * pair of formats and the offset of the pixel data; the length is then checked before any pixels
 * are allocated. Each row is converted straight into its final place, then mirrored or made opaque
 * if the descriptor byte calls for it.
 */
#include <algorithm>

#include "platform/pixmap/pixmap_loaders.h"

namespace {

constexpr std::size_t kHeaderBytes = 18;
constexpr int kTrueColour = 2;
constexpr int kGrey = 3;
constexpr int kTopToBottom = 0x20;
constexpr int kRightToLeft = 0x10;

// Little-endian: bytes 0x2C 0x01 give 300. The caller must make sure that both bytes exist.
int Short(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

// The pixel format of the file's bytes, and the one we give the caller.
struct Layout {
    int fileFormat;
    int format;
};

// Both formats of a pair have the same pixel size, which the mirroring in LoadTgaPixmap relies on.
// Other combinations give zeros, which the caller refuses.
Layout LayoutFor(int imageType, int bitsPerPixel) {
    if (imageType == kGrey && bitsPerPixel == 8) return {PF_I8, PF_I8};
    if (imageType == kTrueColour && bitsPerPixel == 24) return {PF_BGR888, PF_RGB888};
    if (imageType == kTrueColour && bitsPerPixel == 32) return {PF_BGRA8888, PF_RGBA8888};
    return {0, 0};
}

}  // namespace

std::shared_ptr<TPixmap> LoadTgaPixmap(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) return nullptr;
    const int idLength = bytes[0];
    const int colourMapType = bytes[1];
    const int colourMapLength = Short(bytes, 5);
    const int colourMapEntryBits = bytes[7];
    const int width = Short(bytes, 12);
    const int height = Short(bytes, 14);
    const int descriptor = bytes[17];
    const Layout layout = LayoutFor(bytes[2], bytes[16]);
    if (layout.format == 0 || colourMapType > 1 || width == 0 || height == 0) return nullptr;

    // A true-colour image may still carry a colour map; skip it with the ID field.
    const std::size_t colourMapBytes =
        colourMapType == 1
            ? static_cast<std::size_t>(colourMapLength) * ((colourMapEntryBits + 7) / 8)
            : 0;
    // Entry bits round up to whole bytes: 256 entries of 15 bits take 512 bytes, so with no ID
    // field the pixels start at 530.
    const std::size_t start = kHeaderBytes + idLength + colourMapBytes;
    const int pixelBytes = BytesPerPixel(layout.fileFormat);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
    // The first test keeps the unsigned subtraction from wrapping. Bytes after the last row are
    // ignored.
    if (start > bytes.size() ||
        (bytes.size() - start) / rowBytes < static_cast<std::size_t>(height))
        return nullptr;

    auto pixmap = TPixmap::Create(width, height, layout.format);
    if (!pixmap) return nullptr;
    const bool topDown = (descriptor & kTopToBottom) != 0;
    const bool rightToLeft = (descriptor & kRightToLeft) != 0;
    const bool opaque = layout.fileFormat == PF_BGRA8888 && (descriptor & 0x0F) == 0;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = bytes.data() + start + row * rowBytes;
        // Without the top-down bit the file's first row is the bottom one: with height 60 it goes
        // to row 59.
        std::uint8_t* target = pixmap->PixelPtr(0, topDown ? row : height - 1 - row);
        ConvertPixels(source, layout.fileFormat, target, layout.format, width);
        if (rightToLeft) {
            // Swaps whole pixels from both ends; at width 5 it swaps 0 with 4 and 1 with 3, and
            // the middle stays.
            for (int x = 0; x < width / 2; ++x)
                std::swap_ranges(target + x * pixelBytes, target + (x + 1) * pixelBytes,
                                 target + (width - 1 - x) * pixelBytes);
        }
        // No alpha bits declared: the fourth byte is no alpha.
        if (opaque)
            for (int x = 0; x < width; ++x) target[x * 4 + 3] = 0xFF;
    }
    return pixmap;
}
