/*
 * Decodes a picture file to tightly packed 8-bit RGB or RGBA rows. DecodeImage picks the path by
 * the extension: ".png" goes to libpng's simplified reader, anything else to libjpeg. Both end in
 * an exception on failure, but the JPEG side first leaves libjpeg by a jump, so that the file is
 * closed before the throw.
 */
#include "decoded_image.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

namespace {

DecodedImage DecodePng(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        throw std::runtime_error(path.string() + ": " + png.message);
    }
    DecodedImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.channels = (png.format & PNG_FORMAT_FLAG_ALPHA) ? 4 : 3;
    // Set between the two read calls, this makes libpng convert grey, palette and 16-bit files to
    // 8-bit colour.
    png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(path.string() + ": " + png.message);
    }
    return image;
}

// manager must stay the first member: libjpeg only knows its address, and LeaveOnError casts that
// back to reach escape.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

void LeaveOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// libjpeg reports errors by a jump: nothing with a destructor lives in this frame.
bool DecodeJpegInto(std::FILE* file, DecodedImage& image) {
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveOnError;
    // An error in any libjpeg call below comes back here with 1, and the function returns false
    // after releasing the decoder.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&jpeg);
        return false;
    }
    jpeg_create_decompress(&jpeg);
    jpeg_stdio_src(&jpeg, file);
    jpeg_read_header(&jpeg, TRUE);
    // Must be set after the header is read, which chooses a default, and before decompression
    // starts.
    jpeg.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg);
    image.width = static_cast<int>(jpeg.output_width);
    image.height = static_cast<int>(jpeg.output_height);
    image.channels = 3;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row =
            image.pixels.data() + static_cast<std::size_t>(jpeg.output_scanline) * image.width * 3;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return true;
}

}  // namespace

DecodedImage DecodeImage(const std::filesystem::path& path) {
    if (path.extension() == ".png") return DecodePng(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error(path.string() + ": cannot open");
    DecodedImage image;
    const bool ok = DecodeJpegInto(file, image);
    std::fclose(file);
    if (!ok) throw std::runtime_error(path.string() + ": not a JPEG");
    return image;
}
