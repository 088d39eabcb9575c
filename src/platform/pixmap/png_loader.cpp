// libpng reports errors by longjmp. The jump lands in DecodePng, and every frame it can cross
// (ReadPng and libpng's own) holds only trivially destructible objects; whatever needs cleaning
// up lives in PngReader, which belongs to the caller's frame.
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/pixmap/pixmap_loaders.h"

namespace {

struct PngReader {
    explicit PngReader(std::span<const std::uint8_t> file) : bytes(file) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    [[noreturn]] static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    static void Read(png_structp png, png_bytep target, png_size_t count) {
        auto& reader = *static_cast<PngReader*>(png_get_io_ptr(png));
        if (reader.bytes.size() - reader.position < count) png_error(png, "file truncated");
        std::memcpy(target, reader.bytes.data() + reader.position, count);
        reader.position += count;
    }

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::shared_ptr<TPixmap> pixmap;
    std::vector<png_bytep> rows;
};

int FormatFor(int channels) {
    switch (channels) {
        case 1:
            return PF_I8;
        case 3:
            return PF_RGB888;
        case 4:
            return PF_RGBA8888;
        default:
            return 0;
    }
}

// Called only under DecodePng's jump: no local here may need a destructor.
void ReadPng(PngReader& reader) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    png_set_read_fn(png, &reader, PngReader::Read);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // libpng downgrades some faults to warnings by default, among them a chunk too large to
    // allocate, which it first tries to allocate in full.
    png_set_benign_errors(png, 0);
    // Texts, profiles and palettes of suggestions are kept in memory, compressed ones inflated
    // (up to 1032 times their size): we use none of them, so libpng skips them unread.
    static constexpr png_byte kUnused[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnused, 6);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!AcceptableImageSize(width, height)) png_error(png, "image too large");
    const unsigned long long pixelBits = static_cast<unsigned long long>(width) * height *
                                         png_get_bit_depth(png, info) * png_get_channels(png, info);
    if (!FileCouldHold(pixelBits / 8, reader.bytes.size(), kMaxDeflateRatio))
        png_error(png, "image larger than its file");

    // Everything becomes 8-bit grey, RGB or RGBA.
    const int colorType = png_get_color_type(png, info);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (transparent) png_set_tRNS_to_alpha(png);
    const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
    if (grey && (transparent || (colorType & PNG_COLOR_MASK_ALPHA) != 0)) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int channels = png_get_channels(png, info);
    const int format = FormatFor(channels);
    if (format == 0 || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * channels)
        png_error(png, "unexpected pixel layout");

    reader.pixmap = TPixmap::Create(static_cast<int>(width), static_cast<int>(height), format);
    if (!reader.pixmap) png_error(png, "no pixmap");
    reader.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        reader.rows[y] = reader.pixmap->PixelPtr(0, static_cast<int>(y));
    png_read_image(png, reader.rows.data());
    png_read_end(png, nullptr);
}

bool DecodePng(PngReader& reader) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    ReadPng(reader);
    return true;
}

}  // namespace

std::shared_ptr<TPixmap> LoadPngPixmap(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
    PngReader reader(bytes);
    if (!reader.info || !DecodePng(reader)) return nullptr;
    return std::move(reader.pixmap);
}
