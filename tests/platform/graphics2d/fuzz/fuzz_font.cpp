// TImageFont::Load on a file of any bytes, then the glyphs of a text rasterised and measured as
// the 2D layer does before it draws (no GL is needed until then): no crash, no undefined
// behaviour.
#include <cstdint>

#include "platform/graphics2d/image_font.h"
#include "utility/fuzz/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    for (const int pixels : {1, 17}) {
        const auto font = TImageFont::Load(file.Hold(data, size), pixels, pixels > 1 ? 4 : 0);
        if (!font) return 0;
        font->Height();
        font->TextWidth("QUORVAST 5.778 Kelvin \xc3\xa9\xe2\x82\xac \xf0\x9f\x8c\x9f");
    }
    return 0;
}
