// LoadPixmap on a file of any bytes: the three loaders in turn, through the file reading that
// real files take. No crash, no undefined behaviour, no image larger than the limits.
#include <cstdint>

#include "platform/pixmap/fuzz/pixmap_bounds.h"
#include "platform/pixmap/pixmap_io.h"
#include "utility/fuzz/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    CheckLoadedPixmap(LoadPixmap(file.Hold(data, size)), size, kMaxImagePixels);
    return 0;
}
