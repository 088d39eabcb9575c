// One texture that holds the glyphs of one font and size, internal to src/platform/graphics2d.
//
// Glyphs go in on shelves, each with a clear border of one texel, so that filtering never
// reaches into a neighbour. The pixels are kept in memory; the GL texture (white, coverage in
// alpha) is made in the share group of the current graphics and brought up to date when a draw
// asks for it. The atlas grows in height, up to kMaxSize; a full atlas is cleared by its owner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TGLShareGroup;

struct TAtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class TGlyphAtlas {
  public:
    static constexpr int kMaxSize = 4096;

    // smooth: filtered linearly; otherwise texels are taken as they are.
    TGlyphAtlas(int width, bool smooth);
    ~TGlyphAtlas();
    TGlyphAtlas(const TGlyphAtlas&) = delete;
    TGlyphAtlas& operator=(const TGlyphAtlas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Copies the coverage (rows top-down, width bytes each) in; nullopt when it does not fit.
    std::optional<TAtlasRect> Insert(int width, int height, const std::uint8_t* coverage);
    void Clear();

    // The texture, up to date, bound to GL_TEXTURE_2D; 0 without a current graphics.
    unsigned Texture();

  private:
    int width_;
    int height_;
    bool smooth_;
    std::vector<std::uint8_t> coverage_;  // width_ × height_
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows changed since the last upload

    unsigned texture_ = 0;
    std::weak_ptr<TGLShareGroup> group_;
    int textureHeight_ = 0;  // 0: the texture holds nothing yet
};
