// JPEG files encoded by libjpeg itself, for the tests and the fuzzer's seeds.
#pragma once

#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// Runs libjpeg's compressor over packed pixels in memory and returns the finished file as a byte
// vector. The coding picks between libjpeg's default sequential Huffman coding, a progressive scan
// script and arithmetic coding. That choice has to be made after the defaults are set, which would
// undo it, and before compression starts.
enum class JpegCoding { kBaseline, kProgressive, kArithmetic };

// Grey (1 component) or RGB (3) pixels, rows from the top.
inline std::vector<std::uint8_t> EncodeJpeg(int width, int height, int components,
                                            const std::vector<std::uint8_t>& pixels,
                                            JpegCoding coding = JpegCoding::kBaseline,
                                            int quality = 100) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (coding == JpegCoding::kProgressive) jpeg_simple_progression(&info);
    if (coding == JpegCoding::kArithmetic) info.arith_code = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const but only reads them. Each write advances next_scanline,
        // which ends the loop.
        auto row = const_cast<JSAMPROW>(pixels.data() + info.next_scanline * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated this buffer with malloc and leaves it to the caller, so it is freed
    // here, after the copy.
    std::free(buffer);
    return bytes;
}
