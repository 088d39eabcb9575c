/*
 * Renders a string with FreeType into a coverage map from 0 to 1, cropped to its ink. A first pass
 * rasterises each character, copies its pixels and grows a bounding box; only then is the map's
 * size known, and a second pass adds the glyphs into it. Failing to start FreeType or open the
 * font throws.
 */
#include "text_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace {

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

struct Glyph {
    int left;
    int top;
    int width;
    int height;
    std::vector<unsigned char> pixels;
};

}  // namespace

Coverage RenderText(const std::filesystem::path& font, int pixelSize, const std::string& text,
                    int letterSpacing) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) throw std::runtime_error("FreeType does not start");
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), font.c_str(), 0, &rawFace) != 0) {
        throw std::runtime_error("cannot load font " + font.string());
    }
    // Declared after the library so that it is destroyed first: FT_Done_FreeType would otherwise
    // release the face before its own closer ran.
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(rawFace);
    FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize));

    // Lay the glyphs out on a baseline at y = 0, then crop to their ink.
    std::vector<Glyph> glyphs;
    int penX = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const char c : text) {
        // Each byte is one character code; the cast keeps bytes above 127 from turning negative. A
        // character that fails to load is skipped without moving the pen.
        if (FT_Load_Char(face.get(), static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph{penX + slot->bitmap_left,
                    -slot->bitmap_top,
                    static_cast<int>(slot->bitmap.width),
                    static_cast<int>(slot->bitmap.rows),
                    {}};
        // The next load reuses the slot, so the pixels are copied out now, row by row because
        // pitch may exceed the width.
        for (int y = 0; y < glyph.height; ++y) {
            const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
            glyph.pixels.insert(glyph.pixels.end(), row, row + glyph.width);
        }
        if (glyph.width > 0 && glyph.height > 0) {
            minX = std::min(minX, glyph.left);
            minY = std::min(minY, glyph.top);
            maxX = std::max(maxX, glyph.left + glyph.width);
            maxY = std::max(maxY, glyph.top + glyph.height);
        }
        glyphs.push_back(std::move(glyph));
        // The advance is in 1/64 pixel: 3200 becomes 50, plus the letter spacing.
        penX += static_cast<int>(slot->advance.x >> 6) + letterSpacing;
    }
    Coverage coverage;
    // Without any ink the bounds keep their starting values, and the result is a default Coverage.
    if (minX > maxX) return coverage;
    // The extra 2 leaves a blank pixel on each side, matched by the + 1 offsets below.
    coverage.width = maxX - minX + 2;
    coverage.height = maxY - minY + 2;
    coverage.values.assign(static_cast<std::size_t>(coverage.width) * coverage.height, 0.0f);
    for (const Glyph& glyph : glyphs) {
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                float& value = coverage.values[static_cast<std::size_t>(glyph.top - minY + 1 + y) *
                                                   coverage.width +
                                               (glyph.left - minX + 1 + x)];
                // Overlapping glyphs add up, capped at full coverage.
                value = std::min(1.0f, value + glyph.pixels[y * glyph.width + x] / 255.0f);
            }
        }
    }
    return coverage;
}
