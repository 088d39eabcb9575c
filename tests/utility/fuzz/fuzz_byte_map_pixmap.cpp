// LoadByteMapPixmap on a file of any bytes: no crash, no undefined behaviour, and a bank of one
// byte per pixel of the image read, or an empty one.
#include <cstdint>

#include "platform/pixmap/pixmap_io.h"
#include "utility/byte_map.h"
#include "utility/fuzz/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const std::string& path = file.Hold(data, size);
    const TBank bank = LoadByteMapPixmap(path);
    const auto pixmap = LoadPixmap(path);
    const std::size_t pixels =
        pixmap ? static_cast<std::size_t>(pixmap->Width()) * pixmap->Height() : 0;
    if (bank.Size() != pixels) __builtin_trap();
    if (pixels > 0 &&
        ByteMapPeek(bank, pixmap->Width() - 1, pixmap->Height() - 1, pixmap->Width(), 0) > 255)
        __builtin_trap();
    return 0;
}
