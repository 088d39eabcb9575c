// Where the pixels of a TGA file start, for the readers of 8-bit TGA-layout files.
//
// The readers take width and height from the 18-byte header and find the pixel block after the
// image ID field and the colour map, when the file has one.
#pragma once

#include <cstdint>
#include <optional>

class TStream;

struct TgaLayout {
    int width = 0;
    int height = 0;
    std::int64_t pixelOffset = 18;
    // Bytes from pixelOffset to the end of the stream.
    std::int64_t pixelBytes = 0;
};

// nullopt when the stream ends inside the header.
std::optional<TgaLayout> ReadTgaLayout(TStream& stream);
