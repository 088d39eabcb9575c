#include "platform/graphics2d/free_type.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

struct TFreeTypeLibrary {
    FT_Library library = nullptr;
    ~TFreeTypeLibrary() {
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// One library for every face; each face holds it, so it goes with the last face.
std::shared_ptr<TFreeTypeLibrary> SharedLibrary() {
    static std::weak_ptr<TFreeTypeLibrary> shared;
    if (auto library = shared.lock()) return library;
    auto library = std::make_shared<TFreeTypeLibrary>();
    if (FT_Init_FreeType(&library->library) != 0) return nullptr;
    shared = library;
    return library;
}

// A glyph many times larger than its font's size (a damaged or hostile file: 4480 x 9947
// pixels at 17 pixels seen) would take seconds and megabytes to rasterise; it is measured, not
// drawn. Real fonts stay well within the bound, swashes included.
bool TooLarge(const FT_GlyphSlotRec& slot) {
    if (slot.format != FT_GLYPH_FORMAT_OUTLINE) return false;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot.outline, &box);
    const FT_Size_Metrics& metrics = slot.face->size->metrics;
    const long limit = 64L * kMaxGlyphEms * std::max(metrics.x_ppem, metrics.y_ppem);
    return box.xMax - box.xMin > limit || box.yMax - box.yMin > limit;
}

}  // namespace

std::unique_ptr<TFreeTypeFace> TFreeTypeFace::Open(const std::string& path, int pixelSize) {
    if (pixelSize < 1) return nullptr;
    auto library = SharedLibrary();
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library->library, path.c_str(), 0, &face) != 0) return nullptr;
    std::unique_ptr<TFreeTypeFace> opened(new TFreeTypeFace(std::move(library), face));
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)))
        return nullptr;
    // Hinted sizes: whole pixels, the ascender rounded up and the descender down.
    const FT_Size_Metrics& metrics = face->size->metrics;
    opened->ascender_ = static_cast<int>((metrics.ascender + 63) >> 6);
    opened->height_ = opened->ascender_ - static_cast<int>(metrics.descender >> 6);
    return opened;
}

TFreeTypeFace::TFreeTypeFace(std::shared_ptr<TFreeTypeLibrary> library, FT_FaceRec_* face)
    : library_(std::move(library)), face_(face) {}

TFreeTypeFace::~TFreeTypeFace() {
    FT_Done_Face(face_);
}

std::optional<TGlyphBitmap> TFreeTypeFace::Render(char32_t codePoint, bool smooth) const {
    const FT_Int32 flags = smooth ? FT_LOAD_DEFAULT : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
    if (FT_Load_Char(face_, codePoint, flags) != 0) return std::nullopt;
    FT_GlyphSlot slot = face_->glyph;
    if (TooLarge(*slot)) {
        TGlyphBitmap blank;
        blank.advance = static_cast<float>(slot->advance.x) / 64.0f;
        return blank;
    }
    if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return std::nullopt;

    TGlyphBitmap glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        std::uint8_t* target = glyph.coverage.data() + row * glyph.width;
        for (int column = 0; column < glyph.width; ++column) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                target[column] = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
            } else {
                target[column] = source[column];
            }
        }
    }
    return glyph;
}
