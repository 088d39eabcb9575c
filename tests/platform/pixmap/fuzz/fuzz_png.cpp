// LoadPngPixmap on any bytes: no crash, no undefined behaviour, no allocation beyond what the
// file could hold (at most eight pixels of one bit each per deflated bit), and only 8-bit
// formats out.
#include <cstdint>

#include "platform/pixmap/fuzz/pixmap_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pixmap = LoadPngPixmap({data, size});
    CheckLoadedPixmap(pixmap, size, 8 * kMaxDeflateRatio);
    if (pixmap && pixmap->Format() != PF_I8 && pixmap->Format() != PF_RGB888 &&
        pixmap->Format() != PF_RGBA8888)
        __builtin_trap();
    return 0;
}
