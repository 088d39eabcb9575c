// libjpeg reports errors through error_exit, which longjmps back into DecodeJpeg. Every frame
// the jump can cross (ReadJpeg and libjpeg's own) holds only trivially destructible objects;
// whatever needs cleaning up lives in JpegReader, which belongs to the caller's frame.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

#include "platform/pixmap/pixmap_loaders.h"

namespace {

struct JpegReader {
    JpegReader() {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = OnError;
        errors.output_message = [](j_common_ptr) {};
        info.client_data = this;
    }
    // Safe before jpeg_create_decompress too: it frees nothing while no memory manager exists.
    ~JpegReader() { jpeg_destroy_decompress(&info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    [[noreturn]] static void OnError(j_common_ptr common) {
        std::longjmp(static_cast<JpegReader*>(common->client_data)->jump, 1);
    }

    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    std::shared_ptr<TPixmap> pixmap;
};

[[noreturn]] void Fail(j_decompress_ptr info) {
    JpegReader::OnError(reinterpret_cast<j_common_ptr>(info));
}

// Called only under DecodeJpeg's jump: no local here may need a destructor.
void ReadJpeg(JpegReader& reader, const std::uint8_t* bytes, std::size_t size) {
    j_decompress_ptr info = &reader.info;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    if (!AcceptableImageSize(info->image_width, info->image_height)) Fail(info);
    // Arithmetic coding has no useful bound per byte; the fixed cap above holds for it.
    const unsigned long long pixels =
        static_cast<unsigned long long>(info->image_width) * info->image_height;
    if (!info->arith_code && !FileCouldHold(pixels, size, kMaxJpegPixelsPerByte)) Fail(info);
    info->out_color_space = info->jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(info);
    // A multi-scan file is read whole by now: one cut short has warned already.
    if (reader.errors.num_warnings > 0) Fail(info);
    const int format = info->output_components == 1   ? PF_I8
                       : info->output_components == 3 ? PF_RGB888
                                                      : 0;
    reader.pixmap = TPixmap::Create(static_cast<int>(info->output_width),
                                    static_cast<int>(info->output_height), format);
    if (!reader.pixmap) Fail(info);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = reader.pixmap->PixelPtr(0, static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
        // libjpeg patches over a truncated or damaged stream and only warns: not an image for
        // us, and no reason to decode the rest.
        if (reader.errors.num_warnings > 0) Fail(info);
    }
    jpeg_finish_decompress(info);
    if (reader.errors.num_warnings > 0) Fail(info);
}

bool DecodeJpeg(JpegReader& reader, const std::uint8_t* bytes, std::size_t size) {
    if (setjmp(reader.jump)) return false;
    ReadJpeg(reader, bytes, size);
    return true;
}

}  // namespace

std::shared_ptr<TPixmap> LoadJpegPixmap(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        return nullptr;
    JpegReader reader;
    if (!DecodeJpeg(reader, bytes.data(), bytes.size())) return nullptr;
    return std::move(reader.pixmap);
}
