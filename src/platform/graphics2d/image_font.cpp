/*
 * Turns UTF-8 text into textured quads. Text becomes code points, Find looks each one up in a
 * per-font cache and rasterises it on first use, and the atlas holds the pixels. Draw first makes
 * sure that the glyphs of its text are in the atlas, then fetches the texture, and only then
 * computes texture coordinates, because placing can grow or clear the atlas. The free functions
 * apply this to the font set last, or to the default font when none is set.
 */
#include "platform/graphics2d/image_font.h"

#include <GL/glew.h>

#include <bit>
#include <vector>

#include "platform/core/text.h"
#include "platform/graphics2d/draw_setup.h"
#include "platform/graphics2d/free_type.h"
#include "platform/graphics2d/glyph_atlas.h"

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kDefaultFontSize = 16;

std::shared_ptr<TImageFont> currentFont;

TImageFont* DefaultFont() {
    // Loaded once, on first need; a failed load is remembered as null and not tried again.
    static const std::shared_ptr<TImageFont> font =
        TImageFont::Load(kDefaultFontPath, kDefaultFontSize);
    return font.get();
}

TImageFont* Current() {
    return currentFont ? currentFont.get() : DefaultFont();
}

// UTF-8 as code points, through the platform's UTF-16 with surrogate pairs joined.
std::u32string CodePoints(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    std::u32string points;
    points.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A surrogate pair is joined: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An
        // unpaired surrogate passes through as its own code point.
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

}  // namespace

std::shared_ptr<TImageFont> TImageFont::Load(const std::string& path, int size, int style) {
    auto face = TFreeTypeFace::Open(path, size);
    if (!face) return nullptr;
    return std::shared_ptr<TImageFont>(new TImageFont(std::move(face), size, style & SMOOTHFONT));
}

TImageFont::TImageFont(std::unique_ptr<TFreeTypeFace> face, int size, bool smooth)
    : face_(std::move(face)), size_(size), smooth_(smooth) {
    // Room for a few of the widest glyphs on a shelf.
    const int width = static_cast<int>(std::bit_ceil(static_cast<unsigned>(size) * 4u));
    // Size 30 asks for 120 texels and gets 128; the atlas clamps the result to its own limits.
    atlas_ = std::make_unique<TGlyphAtlas>(width, smooth);
}

TImageFont::~TImageFont() = default;

int TImageFont::Height() const {
    return face_->Height();
}

// The entry is made before rendering, so a glyph that fails to render is cached too, with no
// advance and no pixels, and is not tried on every call. A full atlas is no failure here: the
// metrics are kept, atlasX stays -1 and Place tries again when the text is drawn.
TImageFont::Glyph& TImageFont::Find(char32_t codePoint) {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    Glyph& glyph = glyphs_[codePoint];
    if (const auto bitmap = face_->Render(codePoint, smooth_)) {
        glyph.advance = bitmap->advance;
        glyph.left = bitmap->left;
        glyph.top = bitmap->top;
        glyph.width = bitmap->width;
        glyph.height = bitmap->height;
        Insert(glyph, *bitmap);
    }
    return glyph;
}

bool TImageFont::Insert(Glyph& glyph, const TGlyphBitmap& bitmap) {
    // A glyph without pixels, such as a space, counts as placed, so it can never cause the atlas
    // to be cleared.
    if (glyph.width == 0 || glyph.height == 0) return true;
    const auto rect = atlas_->Insert(bitmap.width, bitmap.height, bitmap.coverage.data());
    if (!rect) return false;
    glyph.atlasX = rect->x;
    glyph.atlasY = rect->y;
    return true;
}

// The cache keeps metrics but no pixels, so a glyph that lost its place is rasterised again. A
// failed render returns true, since clearing the atlas would not help it.
bool TImageFont::Place(char32_t codePoint, Glyph& glyph) {
    if (glyph.atlasX >= 0 || glyph.width == 0 || glyph.height == 0) return true;
    const auto bitmap = face_->Render(codePoint, smooth_);
    return !bitmap || Insert(glyph, *bitmap);
}

int TImageFont::TextWidth(std::string_view text) {
    int width = 0;
    // Two advances of 7.5 give 14, not 15: 7.5 becomes 7, then 14.5 becomes 14.
    for (const char32_t c : CodePoints(text)) width = static_cast<int>(width + Find(c).advance);
    return width;
}

void TImageFont::Draw(std::string_view text, float x, float y, float scaleX, float scaleY) {
    if (text.empty()) return;
    const std::u32string points = CodePoints(text);
    std::vector<const Glyph*> glyphs;
    glyphs.reserve(points.size());
    // Pointers to unordered_map elements survive rehashing, so later Finds in this loop leave the
    // earlier ones valid.
    for (const char32_t c : points) glyphs.push_back(&Find(c));

    // Every glyph of the text into the atlas; when it is full, it starts again with this text.
    bool placed = true;
    for (std::size_t i = 0; i < points.size() && placed; ++i)
        placed = Place(points[i], glyphs_.at(points[i]));
    // Clearing voids the places of all cached glyphs, not just those of this text, so each is
    // marked as absent before the text is placed anew. The second pass ignores failures: a glyph
    // that still does not fit keeps atlasX at -1, and the loop below skips its quad but still
    // advances the pen.
    if (!placed) {
        atlas_->Clear();
        for (auto& entry : glyphs_) entry.second.atlasX = entry.second.atlasY = -1;
        for (const char32_t c : points) Place(c, glyphs_.at(c));
    }

    const unsigned texture = atlas_->Texture();
    if (!texture || !PrepareDraw(texture)) return;
    // Taken after placing, because the atlas may have grown: texel row 1 is v = 1/64 at height 64
    // but 1/128 at height 128.
    const float u = 1.0f / static_cast<float>(atlas_->Width());
    const float v = 1.0f / static_cast<float>(atlas_->Height());
    const float baseline = static_cast<float>(face_->Ascender());
    float pen = x;
    glBegin(GL_QUADS);
    for (const Glyph* glyph : glyphs) {
        if (glyph->atlasX >= 0) {
            const float left = pen + static_cast<float>(glyph->left) * scaleX;
            // The glyph's top counts upwards from the baseline: with ascender 15, top 12, y 20 and
            // scale 2, the quad starts at 20 + 3 * 2 = 26.
            const float top = y + (baseline - static_cast<float>(glyph->top)) * scaleY;
            const float right = left + static_cast<float>(glyph->width) * scaleX;
            const float bottom = top + static_cast<float>(glyph->height) * scaleY;
            const float u0 = static_cast<float>(glyph->atlasX) * u;
            const float v0 = static_cast<float>(glyph->atlasY) * v;
            const float u1 = static_cast<float>(glyph->atlasX + glyph->width) * u;
            const float v1 = static_cast<float>(glyph->atlasY + glyph->height) * v;
            glTexCoord2f(u0, v0);
            glVertex2f(left, top);
            glTexCoord2f(u1, v0);
            glVertex2f(right, top);
            glTexCoord2f(u1, v1);
            glVertex2f(right, bottom);
            glTexCoord2f(u0, v1);
            glVertex2f(left, bottom);
        }
        pen += glyph->advance * scaleX;
    }
    glEnd();
    // Direct GL drawing after the text (the overlay's guide lines) is untextured, as before it.
    glDisable(GL_TEXTURE_2D);
}

void SetImageFont(std::shared_ptr<TImageFont> font) {
    // Drops this reference to the previous font; if it was the last one, the font's atlas goes
    // with it.
    currentFont = std::move(font);
}

void DrawText(std::string_view text, float x, float y) {
    const T2DState& state = DrawState();
    if (TImageFont* font = Current()) font->Draw(text, x, y, state.scaleX, state.scaleY);
}

int TextWidth(std::string_view text) {
    TImageFont* font = Current();
    return font ? font->TextWidth(text) : 0;
}

int TextHeight(std::string_view /*text*/) {
    const TImageFont* font = Current();
    return font ? font->Height() : 0;
}
