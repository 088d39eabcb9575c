/*
 * Turns a floating-point Image into bytes with Quantize and hands them row by row to libpng or
 * libjpeg. Both writers check the channel count and quantize before they open the file, so a
 * picture of the wrong kind leaves an existing file untouched. The File handle closes the stream
 * when an exception passes through; on success CloseChecked takes it over, so that a failed close
 * is reported too.
 */
#include "image_files.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "noise.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForWriting(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path.string());
    return file;
}

// Releases the handle first, since its destructor would otherwise close the same stream again. The
// result matters because buffered bytes may reach the disk only here.
void CloseChecked(File file, const std::filesystem::path& path) {
    if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::vector<std::uint8_t> Quantize(const Image& image, Rounding rounding) {
    // A 64 x 64 tile of random offsets in [-0.5, 0.5), shifted for each channel.
    static const std::vector<float> dither = [] {
        std::vector<float> tile(64 * 64);
        for (int i = 0; i < 64 * 64; ++i) tile[i] = Hash01(i, 0, 0x5eedu) - 0.5f;
        return tile;
    }();
    std::vector<std::uint8_t> bytes(image.data.size());
    std::size_t i = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < image.channels; ++c, ++i) {
                const float offset = rounding == Rounding::kDithered
                                         ? dither[((y + 23 * c) & 63) * 64 + ((x + 41 * c) & 63)]
                                         : 0.0f;
                // The offset spreads a level between its neighbours: 100.3 becomes 101 where the
                // offset is at least 0.2, about 30% of the tile, and 100 elsewhere. Black stays 0
                // since 0 plus less than 0.5 still truncates to 0, and white stays 255 since 254.5
                // + 0.5 is 255.
                const float value = std::clamp(image.data[i], 0.0f, 1.0f) * 255.0f + offset;
                bytes[i] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
            }
        }
    }
    return bytes;
}

namespace {

// libpng reports errors by a jump back here: nothing with a destructor lives in this frame.
bool EncodePng(std::FILE* file, const Image& image, const std::uint8_t* bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A later libpng error returns to this setjmp with a nonzero value and lands in the cleanup.
    // Both pointers are set before it and not changed until the end, so they still hold their
    // values after the jump. If either creation failed, the test stops before setjmp would use a
    // null png.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // A light level with one fixed filter: the files stay small and the build stays quick.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8,
                 image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(image.width) * image.channels;
    for (int y = 0; y < image.height; ++y) png_write_row(png, bytes + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Image& image, Rounding rounding) {
    if (image.channels != 3 && image.channels != 4) {
        throw std::runtime_error("PNG " + path.string() + ": needs 3 or 4 channels");
    }
    // The bytes live in this frame, not in EncodePng, so a libpng jump cannot skip the vector's
    // destructor.
    const std::vector<std::uint8_t> bytes = Quantize(image, rounding);
    File file = OpenForWriting(path);
    if (!EncodePng(file.get(), image, bytes.data())) {
        throw std::runtime_error("PNG " + path.string() + ": cannot encode");
    }
    CloseChecked(std::move(file), path);
}

void WriteJpeg(const std::filesystem::path& path, const Image& image, Rounding rounding) {
    if (image.channels != 3) throw std::runtime_error("JPEG " + path.string() + ": needs RGB");
    const std::vector<std::uint8_t> bytes = Quantize(image, rounding);
    File file = OpenForWriting(path);
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file.get());
    jpeg.image_width = static_cast<JDIMENSION>(image.width);
    jpeg.image_height = static_cast<JDIMENSION>(image.height);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that must be set before, and resets the other
    // settings, so quality and coding must come after.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 92, TRUE);
    jpeg.optimize_coding = TRUE;
    jpeg_start_compress(&jpeg, TRUE);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    // jpeg_write_scanlines advances next_scanline itself; the cast only satisfies its non-const
    // row type, as the rows are read and not changed.
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bytes.data() + jpeg.next_scanline * stride);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    // Writes out the remaining data and the end marker, so it has to come before the file is
    // closed.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    CloseChecked(std::move(file), path);
}
