// Image fonts: FreeType fonts rasterised into a glyph texture, and the text drawing of the layer.
//
//   auto font = TImageFont::Load("font/Inter-Regular.otf", 30, SMOOTHFONT);  // nullptr: failed
//   SetImageFont(font);                 // nullptr: the built-in default font
//   DrawText("Größe 5 €", 10, 20);      // the text's top-left corner at (10, 20)
//   int w = TextWidth("Quorvast"), h = TextHeight("Quorvast");
//
// Text is UTF-8; each character is one code point (a character the font lacks shows the font's
// missing-glyph shape). Glyphs are rasterised on first use, white with the coverage in alpha,
// into one texture per font and size; a text is one draw. DrawText takes the current colour,
// blend mode and scale (draw_state.h): the glyphs are scaled, the position is not. TextWidth sums
// the glyphs' advances in unscaled pixels, truncating the running sum after each character;
// TextHeight is the font's height, unscaled. The built-in default font is DejaVu Sans at 16
// pixels from the system's fonts; where that file is missing, the default font draws nothing
// and measures 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Style bits: antialiased glyphs (without: every pixel fully set or clear). Other bits are
// taken and have no effect.
inline constexpr int SMOOTHFONT = 4;

class TFreeTypeFace;
class TGlyphAtlas;
struct TGlyphBitmap;

class TImageFont {
  public:
    // nullptr when the file is missing or no font, or the size is below 1.
    static std::shared_ptr<TImageFont> Load(const std::string& path, int size,
                                            int style = SMOOTHFONT);
    ~TImageFont();
    TImageFont(const TImageFont&) = delete;
    TImageFont& operator=(const TImageFont&) = delete;

    int Size() const { return size_; }
    // The line height in pixels: from the top of the highest glyph to the bottom of the lowest.
    int Height() const;
    int TextWidth(std::string_view text);
    void Draw(std::string_view text, float x, float y, float scaleX, float scaleY);

  private:
    struct Glyph {
        float advance = 0.0f;
        int left = 0, top = 0, width = 0, height = 0;
        int atlasX = -1, atlasY = -1;  // -1: not in the atlas (yet, or again)
    };

    TImageFont(std::unique_ptr<TFreeTypeFace> face, int size, bool smooth);
    // The glyph, rasterised and put in the atlas on first use.
    Glyph& Find(char32_t codePoint);
    // Puts a known glyph in the atlas again; false when the atlas is full.
    bool Place(char32_t codePoint, Glyph& glyph);
    bool Insert(Glyph& glyph, const TGlyphBitmap& bitmap);

    std::unique_ptr<TFreeTypeFace> face_;
    std::unique_ptr<TGlyphAtlas> atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int size_;
    bool smooth_;
};

void SetImageFont(std::shared_ptr<TImageFont> font);

void DrawText(std::string_view text, float x, float y);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
