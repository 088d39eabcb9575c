// LoadJpegPixmap on any bytes: no crash, no undefined behaviour, grey or RGB out, and within
// the fixed limits (an arithmetic-coded file may reach them from few bytes).
#include <cstdint>

#include "platform/pixmap/fuzz/pixmap_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pixmap = LoadJpegPixmap({data, size});
    CheckLoadedPixmap(pixmap, size, kMaxImagePixels);
    if (pixmap && pixmap->Format() != PF_I8 && pixmap->Format() != PF_RGB888) __builtin_trap();
    return 0;
}
