/*
 * Packs glyph coverage into a memory image of fixed width and mirrors it to a GL texture on
 * demand. Insert only writes memory and widens the range of dirty rows; Texture later uploads that
 * range, or the whole image when the texture is new or the height has changed. Many inserts thus
 * cost one upload, but a draw must call Texture after its last Insert.
 */
#include "platform/graphics2d/glyph_atlas.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

#include "platform/gui/graphics.h"

namespace {

constexpr int kMinHeight = 64;

}  // namespace

TGlyphAtlas::TGlyphAtlas(int width, bool smooth)
    : width_(std::clamp(width, kMinHeight, kMaxSize)),
      height_(kMinHeight),
      smooth_(smooth),
      coverage_(static_cast<std::size_t>(width_) * height_, 0) {}

// Texture names mean something only within their share group, so the delete is issued only while
// that group is current.
TGlyphAtlas::~TGlyphAtlas() {
    auto group = group_.lock();
    if (texture_ && group && group->IsCurrent()) {
        const GLuint texture = texture_;
        glDeleteTextures(1, &texture);
    }
}

std::optional<TAtlasRect> TGlyphAtlas::Insert(int width, int height, const std::uint8_t* coverage) {
    const int cellWidth = width + 2, cellHeight = height + 2;
    if (cellWidth > width_) return std::nullopt;
    // Shelves fill left to right: in a width of 64, cells of 22 start at 0 and 22; the third would
    // end at 66, so it opens a new shelf below the tallest cell of this one.
    if (shelfX_ + cellWidth > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The width never changes, so growing only appends clear rows: rectangles already given out
    // stay valid in texels, while their normalised v coordinates change with the height.
    while (shelfY_ + cellHeight > height_) {
        if (height_ * 2 > kMaxSize) return std::nullopt;
        height_ *= 2;
        coverage_.resize(static_cast<std::size_t>(width_) * height_, 0);
    }
    const TAtlasRect rect{shelfX_ + 1, shelfY_ + 1, width, height};
    for (int row = 0; row < height; ++row)
        std::memcpy(coverage_.data() + static_cast<std::size_t>(rect.y + row) * width_ + rect.x,
                    coverage + static_cast<std::size_t>(row) * width, width);
    shelfX_ += cellWidth;
    shelfHeight_ = std::max(shelfHeight_, cellHeight);
    // Equal bounds mean that nothing is dirty, so the first change sets the range instead of
    // merging with it.
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = rect.y;
        dirtyBottom_ = rect.y + height;
    } else {
        dirtyTop_ = std::min(dirtyTop_, rect.y);
        dirtyBottom_ = std::max(dirtyBottom_, rect.y + height);
    }
    return rect;
}

// Voids every rectangle given out before; the caller has to forget them. The height is kept, and
// all rows become dirty so that old glyphs also vanish from the texture.
void TGlyphAtlas::Clear() {
    std::fill(coverage_.begin(), coverage_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = height_;
}

unsigned TGlyphAtlas::Texture() {
    const TGraphics* graphics = CurrentGraphics();
    if (!graphics) return 0;
    if (!texture_ || group_.lock() != graphics->ShareGroup()) {
        // A texture of another share group belongs to that group; it is left to it.
        GLuint texture = 0;
        glGenTextures(1, &texture);
        texture_ = texture;
        group_ = graphics->ShareGroup();
        textureHeight_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (textureHeight_ == height_ && dirtyTop_ == dirtyBottom_) return texture_;

    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // Rows are width_ * 2 bytes, so this alignment adds no padding for an even width, such as the
    // powers of two TImageFont asks for.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Also true for a new texture, whose textureHeight_ is 0; it needs its storage and parameters
    // before any partial upload.
    const bool whole = textureHeight_ != height_;
    const int top = whole ? 0 : dirtyTop_, bottom = whole ? height_ : dirtyBottom_;
    // White, with the coverage as alpha.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width_) * (bottom - top) * 2, 255);
    for (std::size_t i = 0; i < texels.size() / 2; ++i)
        texels[i * 2 + 1] = coverage_[static_cast<std::size_t>(top) * width_ + i];
    if (whole) {
        const GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8_ALPHA8, width_, height_, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, texels.data());
        textureHeight_ = height_;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width_, bottom - top, GL_LUMINANCE_ALPHA,
                        GL_UNSIGNED_BYTE, texels.data());
    }
    dirtyTop_ = dirtyBottom_ = 0;
    return texture_;
}
