// ReadGreyImage on any bytes: no crash, no undefined behaviour, and an image only as large as the
// file can fill.
#include <cstdint>

#include "memory_file.h"
#include "platform/io/stream.h"
#include "platform/pixmap/pixmap.h"
#include "utility/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    auto stream = ReadFile(file.Hold(data, size));
    if (!stream) __builtin_trap();
    const auto pixmap = ReadGreyImage(stream.get());
    if (pixmap) {
        const auto pixels = static_cast<std::size_t>(pixmap->Width()) * pixmap->Height();
        if (pixels > size) __builtin_trap();
        pixmap->ReadPixel(pixmap->Width() - 1, 0);
    }
    return 0;
}
