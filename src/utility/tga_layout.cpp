/*
 * Picks the needed header fields by offset and works out where the pixels begin. The size is not
 * judged here, and the stream is left inside the header, so a caller checks the one and seeks to
 * pixelOffset itself.
 */
#include "utility/tga_layout.h"

#include <algorithm>

#include "platform/io/stream.h"

namespace {

constexpr int HeaderSize = 18;

}  // namespace

std::optional<TgaLayout> ReadTgaLayout(TStream& stream) {
    const std::int64_t size = stream.Size();
    if (size < HeaderSize) return std::nullopt;
    stream.Seek(0);
    const int idLength = stream.ReadByte();
    const int colourMapType = stream.ReadByte();
    stream.Seek(5);
    const int colourMapLength = stream.ReadShort();
    const int colourMapEntryBits = stream.ReadByte();
    TgaLayout layout;
    stream.Seek(12);
    layout.width = stream.ReadShort();
    layout.height = stream.ReadShort();
    layout.pixelOffset = HeaderSize + idLength;
    // Entry bits round up to whole bytes: 256 entries of 15 bits take 256 x 2 = 512 bytes.
    if (colourMapType == 1)
        layout.pixelOffset +=
            static_cast<std::int64_t>(colourMapLength) * ((colourMapEntryBits + 7) / 8);
    // Offsets past the end of the stream give 0, not a negative count.
    layout.pixelBytes = std::max<std::int64_t>(0, size - layout.pixelOffset);
    return layout;
}
