/*
 * Keeps images as rows of bytes in one of six pixel formats and converts, clips and resizes them.
 * A 32-bit ARGB value is the common form between formats: single-pixel reads and writes pass
 * through it, and so do row conversions unless both formats are the same. Storage is a
 * reference-counted byte buffer addressed by an offset and a pitch, so a window is a second view
 * of the same bytes, while copies, conversions and resized images get buffers of their own.
 * Creation refuses unknown formats and bad sizes with null, and the methods built on it pass that
 * null on.
 */
#include "platform/pixmap/pixmap.h"

#include <algorithm>
#include <cmath>

namespace {

// Grey is spread over three channels by the multiplication, so 0x80 becomes 0xFF808080. Formats
// without alpha read as opaque, and alpha-only pixels read as white. The casts before the shifts
// by 24 matter: a byte promotes to signed int, where 0x80 or more would reach the sign bit.
std::uint32_t ToArgb(const std::uint8_t* p, int format) {
    switch (format) {
        case PF_I8:
            return 0xFF000000u | p[0] * 0x010101u;
        case PF_A8:
            return static_cast<std::uint32_t>(p[0]) << 24 | 0x00FFFFFFu;
        case PF_BGR888:
            return 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
        case PF_RGB888:
            return 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
        case PF_BGRA8888:
            return static_cast<std::uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
        case PF_RGBA8888:
            return static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
        default:
            return 0;
    }
}

// What the format cannot hold is dropped. Grey is the plain mean of the three channels, rounded
// down, so a value that came from a grey pixel returns exactly: (3 * v) / 3 is v.
void FromArgb(std::uint32_t argb, std::uint8_t* p, int format) {
    const auto a = static_cast<std::uint8_t>(argb >> 24);
    const auto r = static_cast<std::uint8_t>(argb >> 16);
    const auto g = static_cast<std::uint8_t>(argb >> 8);
    const auto b = static_cast<std::uint8_t>(argb);
    switch (format) {
        case PF_I8:
            p[0] = static_cast<std::uint8_t>((r + g + b) / 3);
            break;
        case PF_A8:
            p[0] = a;
            break;
        case PF_BGR888:
            p[0] = b, p[1] = g, p[2] = r;
            break;
        case PF_RGB888:
            p[0] = r, p[1] = g, p[2] = b;
            break;
        case PF_BGRA8888:
            p[0] = b, p[1] = g, p[2] = r, p[3] = a;
            break;
        case PF_RGBA8888:
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
            break;
        default:
            break;
    }
}

// Indexed by the PF_ value itself and usable at compile time, so the pixel steps in ConvertRow are
// constants. A new format needs an entry here as well as a case in each switch.
constexpr int kBytes[] = {0, 1, 1, 3, 3, 4, 4};  // by format, as BytesPerPixel

// A row in one pair of formats: the switches of ToArgb and FromArgb fold away.
template <int From, int To>
void ConvertRow(const std::uint8_t* source, std::uint8_t* target, int count) {
    for (int i = 0; i < count; ++i)
        FromArgb(ToArgb(source + i * kBytes[From], From), target + i * kBytes[To], To);
}

using RowConverter = void (*)(const std::uint8_t*, std::uint8_t*, int);

template <int From>
RowConverter ConverterTo(int to) {
    switch (to) {
        case PF_I8:
            return ConvertRow<From, PF_I8>;
        case PF_A8:
            return ConvertRow<From, PF_A8>;
        case PF_BGR888:
            return ConvertRow<From, PF_BGR888>;
        case PF_RGB888:
            return ConvertRow<From, PF_RGB888>;
        case PF_BGRA8888:
            return ConvertRow<From, PF_BGRA8888>;
        case PF_RGBA8888:
            return ConvertRow<From, PF_RGBA8888>;
        default:
            return nullptr;
    }
}

// Together with ConverterTo this turns two run-time formats into one of 36 ConvertRow instances,
// so the choice is made once per call and not once per pixel. Null means that one of the formats
// is unknown.
RowConverter Converter(int from, int to) {
    switch (from) {
        case PF_I8:
            return ConverterTo<PF_I8>(to);
        case PF_A8:
            return ConverterTo<PF_A8>(to);
        case PF_BGR888:
            return ConverterTo<PF_BGR888>(to);
        case PF_RGB888:
            return ConverterTo<PF_RGB888>(to);
        case PF_BGRA8888:
            return ConverterTo<PF_BGRA8888>(to);
        case PF_RGBA8888:
            return ConverterTo<PF_RGBA8888>(to);
        default:
            return nullptr;
    }
}

}  // namespace

int BytesPerPixel(int format) {
    switch (format) {
        case PF_I8:
        case PF_A8:
            return 1;
        case PF_BGR888:
        case PF_RGB888:
            return 3;
        case PF_BGRA8888:
        case PF_RGBA8888:
            return 4;
        default:
            return 0;
    }
}

bool FormatHasAlpha(int format) {
    return format == PF_A8 || format == PF_BGRA8888 || format == PF_RGBA8888;
}

// Both runs are tightly packed, with no row padding, so images are converted a row at a time. With
// an unknown format on either side the target is left untouched.
void ConvertPixels(const std::uint8_t* source, int sourceFormat, std::uint8_t* target,
                   int targetFormat, int count) {
    // A negative count would turn into a huge size in the cast below.
    if (count <= 0) return;
    // Every format turns into itself unchanged.
    if (sourceFormat == targetFormat && BytesPerPixel(sourceFormat) > 0) {
        std::copy_n(source, static_cast<std::size_t>(count) * BytesPerPixel(sourceFormat), target);
        return;
    }
    if (const RowConverter convert = Converter(sourceFormat, targetFormat))
        convert(source, target, count);
}

// The offset is the byte distance from the start of the storage to this pixmap's pixel (0, 0); it
// is zero for a pixmap that Create makes.
TPixmap::TPixmap(int width, int height, int format, int pitch,
                 std::shared_ptr<std::vector<std::uint8_t>> storage, std::size_t offset)
    : width_(width),
      height_(height),
      format_(format),
      pitch_(pitch),
      storage_(std::move(storage)),
      offset_(offset) {}

// The pitch is the row size rounded up to a multiple of align: 5 pixels of 3 bytes with align 4
// give (15 + 3) / 4 * 4 = 16. The new bytes are all zero.
std::shared_ptr<TPixmap> TPixmap::Create(int width, int height, int format, int align) {
    const int bytes = BytesPerPixel(format);
    if (width < 1 || height < 1 || bytes == 0) return nullptr;
    if (align < 1) align = 1;
    const long long rowBytes = static_cast<long long>(width) * bytes;
    const long long pitch = (rowBytes + align - 1) / align * align;
    // The first test makes the later narrowing of the pitch to int lossless; the second caps the
    // whole buffer at 4 GiB. The product cannot overflow, as both factors are below 2^31 by then.
    if (pitch > 0x7FFFFFFF || pitch * height > (1LL << 32)) return nullptr;
    auto storage =
        std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(pitch * height));
    return std::shared_ptr<TPixmap>(
        new TPixmap(width, height, format, static_cast<int>(pitch), std::move(storage), 0));
}

// Coordinates are relative to this view, and those outside it give null even where the shared
// storage has bytes there. ReadPixel and WritePixel rely on this for their bounds check.
std::uint8_t* TPixmap::PixelPtr(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return storage_->data() + offset_ + static_cast<std::size_t>(y) * pitch_ +
           static_cast<std::size_t>(x) * BytesPerPixel(format_);
}

const std::uint8_t* TPixmap::PixelPtr(int x, int y) const {
    return const_cast<TPixmap*>(this)->PixelPtr(x, y);
}

// Outside the pixmap this gives 0, which a fully transparent black pixel gives too.
int TPixmap::ReadPixel(int x, int y) const {
    const std::uint8_t* p = PixelPtr(x, y);
    return p ? static_cast<int>(ToArgb(p, format_)) : 0;
}

void TPixmap::WritePixel(int x, int y, int argb) {
    if (std::uint8_t* p = PixelPtr(x, y)) FromArgb(static_cast<std::uint32_t>(argb), p, format_);
}

// Going pixel by pixel keeps row padding, and the pixels around a window, unchanged.
void TPixmap::ClearPixels(int argb) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) WritePixel(x, y, argb);
}

std::shared_ptr<TPixmap> TPixmap::Copy() const {
    return Convert(format_);
}

// Works row by row because the two pitches may differ. Converting a window takes only its own
// rectangle.
std::shared_ptr<TPixmap> TPixmap::Convert(int format) const {
    auto copy = Create(width_, height_, format);
    if (!copy) return nullptr;
    for (int y = 0; y < height_; ++y)
        ConvertPixels(PixelPtr(0, y), format_, copy->PixelPtr(0, y), format, width_);
    return copy;
}

// The result shares the storage, so writes show through both pixmaps and the bytes outlive the one
// it was cut from. The rectangle is clipped first: x = -3 with width 5 leaves columns 0 and 1.
// Nothing left gives null.
std::shared_ptr<TPixmap> TPixmap::Window(int x, int y, int width, int height) {
    // In 64 bits: a far-off rectangle must not wrap around into the pixmap.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const auto right =
        static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, width_));
    const auto bottom =
        static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, height_));
    if (right <= left || bottom <= top) return nullptr;
    // PixelPtr already includes this view's own offset, so a window of a window still counts from
    // the start of the storage.
    const std::size_t offset = static_cast<std::size_t>(PixelPtr(left, top) - storage_->data());
    return std::shared_ptr<TPixmap>(
        new TPixmap(right - left, bottom - top, format_, pitch_, storage_, offset));
}

// Bilinear: each target pixel blends the four source pixels around its centre, and the format is
// kept.
std::shared_ptr<TPixmap> ResizePixmap(const TPixmap& pixmap, int width, int height) {
    auto resized = TPixmap::Create(width, height, pixmap.Format());
    // Also guards the divisions below, since Create refuses a width or height under 1.
    if (!resized) return nullptr;
    const double sx = static_cast<double>(pixmap.Width()) / width;
    const double sy = static_cast<double>(pixmap.Height()) / height;
    for (int y = 0; y < height; ++y) {
        // Pixel centres are matched, not corners. Halving 4 rows to 2 gives sy = 2, so row 0
        // samples at 0.5, midway between source rows 0 and 1. Doubling 2 rows to 4 puts row 0 at
        // -0.25, which the clamp moves to 0.
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, pixmap.Height() - 1.0);
        const int y0 = static_cast<int>(fy);
        // On the last row both neighbours are the same row, which keeps the reads inside the
        // image.
        const int y1 = std::min(y0 + 1, pixmap.Height() - 1);
        const double ty = fy - y0;
        for (int x = 0; x < width; ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, pixmap.Width() - 1.0);
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, pixmap.Width() - 1);
            const double tx = fx - x0;
            const auto corner = [&](int cx, int cy) {
                return static_cast<std::uint32_t>(pixmap.ReadPixel(cx, cy));
            };
            const std::uint32_t c00 = corner(x0, y0), c10 = corner(x1, y0);
            const std::uint32_t c01 = corner(x0, y1), c11 = corner(x1, y1);
            std::uint32_t argb = 0;
            // Each 8-bit channel, alpha included, is blended on its own: first along x in both
            // rows, then between the rows.
            for (int shift = 0; shift < 32; shift += 8) {
                const auto channel = [shift](std::uint32_t c) {
                    return static_cast<double>((c >> shift) & 0xFF);
                };
                const double top = channel(c00) + (channel(c10) - channel(c00)) * tx;
                const double bottom = channel(c01) + (channel(c11) - channel(c01)) * tx;
                const auto value =
                    static_cast<std::uint32_t>(std::lround(top + (bottom - top) * ty));
                argb |= std::min<std::uint32_t>(value, 255) << shift;
            }
            resized->WritePixel(x, y, static_cast<int>(argb));
        }
    }
    return resized;
}
