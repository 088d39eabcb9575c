/*
 * Treats a TBank as a map of one byte per cell, stored row by row, and loads, saves, converts and
 * resamples it. The bank knows only its size, so callers pass the width, and the same width must
 * be used for writing and reading. Single-cell access goes through ByteMapPeek and ByteMapPoke,
 * which wrap positions into the bank; ResampleByteMap builds on SampleByteMap, which reads through
 * ByteMapPeek.
 */
#include "utility/byte_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/numeric.h"
#include "platform/io/stream.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "utility/colour.h"
#include "utility/file_writing.h"
#include "utility/interpolation.h"
#include "utility/tga_layout.h"

namespace {

// The % operator keeps the sign of the dividend, so a negative rest is shifted up: -1 in 16 bytes
// becomes 15. The size must not be 0, which both callers check first.
std::int64_t Wrapped(const TBank& bank, std::int64_t position) {
    const auto size = static_cast<std::int64_t>(bank.Size());
    const std::int64_t rest = position % size;
    return rest < 0 ? rest + size : rest;
}

std::int64_t Cell(int x, int y, int width) {
    return static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * width;
}

// Target positions step by 1 / step through the source; with no step (a source or target of one
// cell) every target takes position 0.
float SourceStep(int size, float scale) {
    // One cell would make the divisor below 0. Otherwise the ends line up: size 4 at scale 2 gives
    // 7/3, so target 7 lands on source 3.
    if (size <= 1) return 0.0f;
    return (scale * static_cast<float>(size) - 1.0f) / (static_cast<float>(size) - 1.0f);
}

float SourcePosition(int target, float step) {
    return step != 0.0f ? static_cast<float>(target) * 1.0f / step : 0.0f;
}

}  // namespace

TBank LoadByteMapFile(const std::string& path) {
    const std::int64_t side = ByteMapSize;
    // The size is fixed by ByteMapSize, not by the file, and a bank of this size comes back even
    // when reading fails.
    TBank bank(static_cast<std::size_t>(std::max<std::int64_t>(0, side * side / 2)));
    const auto stream = ReadFile(path);
    if (!stream) return bank;
    const auto layout = ReadTgaLayout(*stream);
    if (!layout) return bank;
    const std::int64_t wanted = static_cast<std::int64_t>(layout->width) * layout->height;
    // The smallest of image, bank and available pixel bytes, so the read overruns none of them.
    const auto count = static_cast<std::size_t>(
        std::min({wanted, static_cast<std::int64_t>(bank.Size()), layout->pixelBytes}));
    stream->Seek(layout->pixelOffset);
    stream->ReadBytes(bank.Buf(), count);
    return bank;
}

// Unlike LoadByteMapFile, the bank takes its size from the image, and a failed load gives an empty
// one. Only the red channel is kept.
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

bool SaveByteMap(const TBank& bank, const std::string& path) {
    return WriteWholeFile(path, [&](TStream& out) { out.WriteBytes(bank.Buf(), bank.Size()); });
}

// Wrapping covers the whole bank, not the row: x equal to width reads the first cell of the next
// row.
int ByteMapPeek(const TBank& bank, int x, int y, int width, int offset) {
    if (bank.Size() == 0) return 0;
    return bank.PeekByte(Wrapped(bank, Cell(x, y, width) + offset));
}

void ByteMapPoke(TBank& bank, int value, int x, int y, int width) {
    if (bank.Size() == 0) return;
    bank.PokeByte(Wrapped(bank, Cell(x, y, width)), value);
}

std::shared_ptr<TPixmap> ByteMapToPixmap(const TBank& bank, int width, int height, int alpha) {
    auto pixmap = TPixmap::Create(width, height, alpha == 1 ? PF_A8 : PF_I8, 4);
    if (!pixmap) return nullptr;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const int v = ByteMapPeek(bank, x, y, width, 0);
            pixmap->WritePixel(x, y, MakeARGB(v, v, v, alpha != 0 ? alpha : v));
        }
    }
    return pixmap;
}

// Blends the four cells around a position by its fractional parts. A neighbour outside the map
// counts as 0: at fx 3.5 in a width of 4, column 3 is blended with 0.
int SampleByteMap(const TBank& bank, int width, int height, float fx, float fy) {
    float x0 = std::floor(fx), y0 = std::floor(fy);
    float x1 = std::floor(fx + 1.0f), y1 = std::floor(fy + 1.0f);
    const float dx = fx - x0, dy = fy - y0;
    const int vx0 = x0 >= 0, vx1 = x1 <= width - 1, vy0 = y0 >= 0, vy1 = y1 <= height - 1;
    // The index is set to 0 only to keep the lookup in the map; the flag cancels the value read
    // there.
    if (!vx0) x0 = 0;
    if (!vx1) x1 = 0;
    if (!vy0) y0 = 0;
    if (!vy1) y1 = 0;
    const auto corner = [&](float x, float y, int valid) {
        return static_cast<float>(ByteMapPeek(bank, TruncToInt(x), TruncToInt(y), width, 0) *
                                  valid);
    };
    const float c00 = corner(x0, y0, vx0 * vy0);
    const float c10 = corner(x1, y0, vx1 * vy0);
    const float c11 = corner(x1, y1, vx1 * vy1);
    const float c01 = corner(x0, y1, vx0 * vy1);
    return TruncToInt(
        LinearInterpolate(LinearInterpolate(c00, c10, dx), LinearInterpolate(c01, c11, dx), dy));
}

TBank ResampleByteMap(const TBank& bank, int width, int height, float scale) {
    const float sx = SourceStep(width, scale);
    const float sy = SourceStep(height, scale);
    const float cells = static_cast<float>(width) * scale * static_cast<float>(height) * scale;
    TBank resampled(static_cast<std::size_t>(std::max(0, TruncToInt(cells))));
    if (resampled.Size() == 0) return resampled;
    // The result must be read with this truncated width. A 4 x 4 map at scale 2 gives 64 cells,
    // width 8 and last index 7.
    const int newWidth = TruncToInt(width * scale);
    const int lastX = TruncToInt(width * scale - 1.0f);
    const int lastY = TruncToInt(height * scale - 1.0f);
    for (int y = 0; y <= lastY; ++y) {
        for (int x = 0; x <= lastX; ++x) {
            const int value =
                SampleByteMap(bank, width, height, SourcePosition(x, sx), SourcePosition(y, sy));
            ByteMapPoke(resampled, value, x, y, newWidth);
        }
    }
    return resampled;
}
