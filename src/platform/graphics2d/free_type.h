// FreeType faces and their glyphs, internal to src/platform/graphics2d.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct TFreeTypeLibrary;

// A rasterised glyph: coverage 0..255 per pixel, rows top-down, width bytes each.
struct TGlyphBitmap {
    float advance = 0.0f;  // pixels to the next pen position
    int left = 0;          // from the pen to the bitmap's left column
    int top = 0;           // from the baseline up to the bitmap's top row
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
};

inline constexpr int kMaxGlyphEms = 16;

class TFreeTypeFace {
  public:
    // nullptr when the file is not a font FreeType can read, or the size is below 1.
    static std::unique_ptr<TFreeTypeFace> Open(const std::string& path, int pixelSize);
    ~TFreeTypeFace();
    TFreeTypeFace(const TFreeTypeFace&) = delete;
    TFreeTypeFace& operator=(const TFreeTypeFace&) = delete;

    // Whole pixels: above the baseline, and from the top of the highest glyph to the bottom of
    // the lowest.
    int Ascender() const { return ascender_; }
    int Height() const { return height_; }

    // smooth: antialiased coverage; otherwise every pixel is 0 or 255. nullopt when FreeType
    // cannot render the glyph; a character the font lacks gives the font's missing-glyph shape.
    // A glyph more than kMaxGlyphEms times the pixel size across comes with its advance and no
    // pixels.
    std::optional<TGlyphBitmap> Render(char32_t codePoint, bool smooth) const;

  private:
    TFreeTypeFace(std::shared_ptr<TFreeTypeLibrary> library, FT_FaceRec_* face);

    std::shared_ptr<TFreeTypeLibrary> library_;  // outlives the face
    FT_FaceRec_* face_;
    int ascender_ = 0;
    int height_ = 0;
};
