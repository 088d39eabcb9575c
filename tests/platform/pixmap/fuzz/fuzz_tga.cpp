// LoadTgaPixmap on any bytes: no crash, no undefined behaviour, and never more pixels than the
// file holds bytes (it reads uncompressed images only).
#include <cstdint>

#include "platform/pixmap/fuzz/pixmap_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckLoadedPixmap(LoadTgaPixmap({data, size}), size, 1);
    return 0;
}
