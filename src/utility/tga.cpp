#include "utility/tga.h"

#include <vector>

#include "platform/core/text.h"
#include "platform/io/stream.h"
#include "platform/pixmap/pixmap.h"
#include "utility/file_writing.h"
#include "utility/tga_layout.h"

namespace {

// Width and height are 16-bit fields in the header.
constexpr int LargestTgaSide = 65535;

bool EndsInTga(const std::string& path) {
    // The length test comes first because size() - 4 would wrap round for a shorter path.
    return path.size() >= 4 && Lower(path.substr(path.size() - 4)) == ".tga";
}

void WriteHeader(TStream& out, int width, int height) {
    out.WriteByte(0);  // no image ID
    out.WriteByte(0);  // no colour map
    out.WriteByte(2);  // uncompressed true colour
    // Colour map start, length and entry size, five zero bytes; with the other fields they bring
    // the header to 18 bytes.
    out.WriteShort(0);
    out.WriteShort(0);
    out.WriteByte(0);
    out.WriteShort(0);  // x origin
    out.WriteShort(0);  // y origin
    out.WriteShort(width);
    out.WriteShort(height);
    out.WriteByte(32);
    out.WriteByte(8);  // 8 alpha bits, origin at the lower left
}

}  // namespace

std::shared_ptr<TPixmap> ReadGreyImage(TStream* stream) {
    if (!stream) return nullptr;
    const auto layout = ReadTgaLayout(*stream);
    if (!layout) return nullptr;
    const int width = layout->width, height = layout->height;
    if (width <= 0 || height <= 0) return nullptr;
    if (layout->pixelBytes < static_cast<std::int64_t>(width) * height) return nullptr;
    auto pixmap = TPixmap::Create(width, height, PF_RGBA8888, 4);
    if (!pixmap) return nullptr;
    stream->Seek(layout->pixelOffset);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int y = height - 1; y >= 0; --y) {
        if (stream->ReadBytes(row.data(), row.size()) != row.size()) return nullptr;
        ConvertPixels(row.data(), PF_I8, pixmap->PixelPtr(0, y), PF_RGBA8888, width);
    }
    return pixmap;
}

bool SaveTGA(const TPixmap& pixmap, const std::string& path) {
    const int width = pixmap.Width(), height = pixmap.Height();
    if (width > LargestTgaSide || height > LargestTgaSide) return false;
    const std::string file = EndsInTga(path) ? path : path + ".tga";
    return WriteWholeFile(file, [&](TStream& out) {
        WriteHeader(out, width, height);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                const auto argb = static_cast<std::uint32_t>(pixmap.ReadPixel(x, y));
                // Lowest byte first: 0x80112233 is stored as 33 22 11 80, which is blue, green,
                // red, alpha.
                for (int i = 0; i < 4; ++i)
                    row[4 * x + i] = static_cast<std::uint8_t>(argb >> (8 * i));
            }
            out.WriteBytes(row.data(), row.size());
        }
    });
}
