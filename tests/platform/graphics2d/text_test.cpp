/*
 * Draws text on a canvas and checks its pixels and measurements, partly against FreeType's own
 * metrics for the same font file and size. The fixture loads the font, makes it the current one
 * and starts alpha-blended white drawing; a test then draws, grabs the canvas and looks at the lit
 * box. Other tests disturb what the text depends on: the scale, GL state and matrices, the glyph
 * atlas, the GL context and the current font itself.
 */
#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <string>

#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/image_font.h"
#include "platform/graphics2d/pixels.h"
#include "platform/gui/canvas_fixture.h"

namespace {

// The tested font and the reference face both open this file at kSize, which is what makes their
// metrics comparable. Without it the fixture's assertion stops each test.
constexpr const char* kInter = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";
constexpr int kSize = 32;

// FreeType's own view of the font, for comparison.
struct Face {
    // The library has to exist before a face can be opened in it. A width of 0 means the same as
    // the height.
    Face() {
        FT_Init_FreeType(&library);
        FT_New_Face(library, kInter, 0, &face);
        FT_Set_Pixel_Sizes(face, 0, kSize);
    }
    // The face belongs to the library, so it goes first.
    ~Face() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // The slot is the face's own and the next Load overwrites it: take the values needed before
    // loading another character.
    FT_GlyphSlot Load(char32_t c) const {
        FT_Load_Char(face, c, FT_LOAD_DEFAULT);
        return face->glyph;
    }
    // The metrics are in 64ths of a pixel, and adding 63 before the shift rounds up: 1985 (just
    // over 31 pixels) becomes 2048 >> 6 = 32.
    int Ascender() const { return static_cast<int>((face->size->metrics.ascender + 63) >> 6); }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

class TextTest : public CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = TImageFont::Load(kInter, kSize, SMOOTHFONT);
        ASSERT_TRUE(font);
        SetImageFont(font);
        StartDrawing(ALPHABLEND);
    }
    void TearDown() override {
        // Both references to the font are dropped while its GL context still exists; the base
        // class then destroys the canvas and the window.
        SetImageFont(nullptr);
        font.reset();
        CanvasTest::TearDown();
    }
    std::shared_ptr<TImageFont> font;
    Face reference;
};

TEST_F(TextTest, TextIsDrawnWithItsTopLeftCornerAtThePosition) {
    DrawText("Quorvast", 40, 60);
    const LitBox box = FindLit(*GrabAll());
    ASSERT_FALSE(box.Empty());
    int highest = 0;
    for (char32_t c : std::u32string(U"Quorvast"))
        highest = std::max(highest, reference.Load(c)->bitmap_top);
    EXPECT_NEAR(box.left, 40 + reference.Load(U'Q')->bitmap_left, 1);
    // The position is the top of the line, the baseline lies an ascender below it, and bitmap_top
    // counts upwards from the baseline. The tallest glyph therefore sets the first lit row.
    EXPECT_NEAR(box.top, 60 + reference.Ascender() - highest, 1);
    EXPECT_LE(box.right, 40 + TextWidth("Quorvast"));
    EXPECT_LE(box.bottom, 60 + font->Height());
    // Reaching past the width of all but the last letter shows that the "t" was drawn too.
    EXPECT_GT(box.right, 40 + TextWidth("Quorvas"));
}

TEST_F(TextTest, TextWidthOfQuorvastIsTheSumOfTheAdvances) {
    // The sum is cut to a whole number after each glyph, not once at the end: two advances of 20.5
    // give 20, then 40, not 41.
    int sum = 0;
    for (char32_t c : std::u32string(U"Quorvast"))
        sum = static_cast<int>(sum + reference.Load(c)->advance.x / 64.0f);
    EXPECT_EQ(TextWidth("Quorvast"), sum);
    EXPECT_EQ(font->TextWidth("Quorvast"), sum);
    EXPECT_EQ(TextHeight("Quorvast"), font->Height());
}

TEST_F(TextTest, ScaleEnlargesTheGlyphsButNotThePositionAndLeavesTheMatrices) {
    std::array<float, 16> projection{}, modelview{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    DrawText("Hi", 20, 20);
    const LitBox plain = FindLit(*GrabAll());
    Cls();
    SetScale(2.0f, 2.0f);
    DrawText("Hi", 20, 20);
    const LitBox scaled = FindLit(*GrabAll());
    // Only the distance from the position doubles: a glyph starting at 23 unscaled starts at 26,
    // not at 46.
    EXPECT_NEAR(scaled.left - 20, 2 * (plain.left - 20), 2);
    EXPECT_NEAR(scaled.top - 20, 2 * (plain.top - 20), 2);
    EXPECT_NEAR(scaled.Width(), 2 * plain.Width(), 3);
    EXPECT_NEAR(scaled.Height(), 2 * plain.Height(), 3);
    EXPECT_EQ(TextWidth("Hi"), font->TextWidth("Hi"));  // measured unscaled

    std::array<float, 16> projectionAfter{}, modelviewAfter{};
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter.data());
    EXPECT_EQ(projection, projectionAfter);
    EXPECT_EQ(modelview, modelviewAfter);
}

TEST_F(TextTest, BlendEnvironmentColourTintsTheWhiteGlyphs) {
    // In this mode a texel of 1 gives the environment colour and a texel of 0 the current colour.
    // Both are set to the same tint, so a fully covered pixel must show exactly that.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    const float tint[4] = {0.0f, 128 / 255.0f, 1.0f, 1.0f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, tint);
    Driver2D.SetColor(0, 128, 255);
    DrawText("MMM", 20, 20);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    auto pixmap = GrabAll();
    // Antialiased edges are darker than the tint, so the pixel with the strongest blue stands for
    // a fully covered one. If nothing was drawn it stays 0 and the blue check fails.
    int brightest = 0;
    for (int y = 0; y < pixmap->Height(); ++y)
        for (int x = 0; x < pixmap->Width(); ++x)
            if (Blue(pixmap->ReadPixel(x, y)) > Blue(brightest))
                brightest = pixmap->ReadPixel(x, y);
    EXPECT_EQ(Red(brightest), 0);
    EXPECT_NEAR(Green(brightest), 128, 1);
    EXPECT_EQ(Blue(brightest), 255);
}

TEST_F(TextTest, CurrentColourTintsTheGlyphsUnderTheDefaultEnvironment) {
    SetColor(255, 0, 0);
    DrawText("MMM", 20, 20);
    auto pixmap = GrabAll();
    const LitBox box = FindLit(*pixmap);
    ASSERT_FALSE(box.Empty());
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            EXPECT_EQ(Green(pixmap->ReadPixel(x, y)), 0);
            EXPECT_EQ(Blue(pixmap->ReadPixel(x, y)), 0);
        }
}

TEST_F(TextTest, DrawsInTheOverlaysOwnProjectionWithTexturingSwitchedOffBehindItsBack) {
    // A 3D pass, then the overlay's switch to 2D: its own matrices, texturing off.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    // glOrtho multiplies the matrix it finds, so the frustum has to be cleared away first.
    glLoadIdentity();
    glOrtho(0, GraphicsWidth(), GraphicsHeight(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    DrawText("Quorvast", 40, 60);
    const LitBox first = FindLit(*GrabAll());
    Cls();
    // Switched off by a direct GL call once more, now that the text has been drawn before. A
    // DrawText relying on its own memory of the texture state would fill solid boxes this time.
    glDisable(GL_TEXTURE_2D);
    DrawText("Quorvast", 40, 60);
    const LitBox second = FindLit(*GrabAll());
    EXPECT_NEAR(first.left, 40, 4);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.count, second.count);
    // Glyphs, not solid boxes.
    EXPECT_LT(second.count, second.Width() * second.Height() * 7 / 10);
}

TEST_F(TextTest, DirectGLLinesAfterTheTextAreUntextured) {
    DrawText("Quorvast", 40, 60);
    // GL allows few calls between glBegin and glEnd, so the driver's SetColor must come down to a
    // plain colour call. The test does not switch texturing off itself: DrawText must have left it
    // off.
    glBegin(GL_LINES);
    Driver2D.SetColor(0, 255, 0);
    glVertex2f(10.5f, 150.5f);
    glVertex2f(300.5f, 150.5f);
    glEnd();
    const LitBox line = FindLit(*GrabPixmap(0, 140, kWidth, 20));
    // The grab starts at y = 140, so row 150 is its row 10. GL leaves out a line's last pixel,
    // hence 300 - 10 = 290.
    EXPECT_EQ(line.top, 10);
    EXPECT_EQ(line.Width(), 290);
}

TEST_F(TextTest, Latin1AndTheEuroSignAreCharactersOfTheirOwn) {
    for (const char32_t c : {U'Ä', U'ß', U'é', U'€', U'²'}) {
        const std::u32string one(1, c);
        std::string utf8;
        // UTF-8 of one code point below U+10000.
        if (c < 0x800) {
            // For é, U+00E9: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            // For €, U+20AC: 0xE0 | 2 = 0xE2, then 0x82, then 0x80 | 0x2C = 0xAC.
            utf8 = {static_cast<char>(0xE0 | (c >> 12)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        }
        EXPECT_EQ(TextWidth(utf8), static_cast<int>(reference.Load(c)->advance.x / 64.0f))
            << static_cast<unsigned>(c);
        // Index 0 is the font's missing glyph; without this check both widths could agree on that.
        EXPECT_NE(FT_Get_Char_Index(reference.face, c), 0u);
        Cls();
        DrawText(utf8, 20, 20);
        EXPECT_FALSE(FindLit(*GrabAll()).Empty()) << static_cast<unsigned>(c);
    }
}

TEST_F(TextTest, AFullAtlasStartsAgainAndDrawsTheSameText) {
    // At 300 pixels a few glyphs take much room, so the characters below overflow the atlas
    // quickly.
    auto big = TImageFont::Load(kInter, 300, SMOOTHFONT);
    ASSERT_TRUE(big);
    SetImageFont(big);
    DrawText("Qu", 0, 0);
    auto before = GrabAll();
    std::string all;
    for (char32_t c = 0x21; c < 0x17F; ++c) {
        // Skips the control characters and the no-break space, which have nothing to draw.
        if (c >= 0x7F && c < 0xA1) continue;
        all += c < 0x80 ? std::string(1, static_cast<char>(c))
                        : std::string{static_cast<char>(0xC0 | (c >> 6)),
                                      static_cast<char>(0x80 | (c & 0x3F))};
        if (all.size() > 20) {
            DrawText(all, 0, 0);
            all.clear();
        }
    }
    Cls();
    DrawText("Qu", 0, 0);
    auto after = GrabAll();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += before->ReadPixel(x, y) != after->ReadPixel(x, y);
    EXPECT_EQ(differing, 0);
    // Two empty grabs would be equal as well, so the text must really be there.
    EXPECT_GT(FindLit(*after).count, 1000);
}

TEST_F(TextTest, AFontDrawsAgainInTheContextOfANewWindow) {
    DrawText("Quorvast", 40, 60);
    const int lit = FindLit(*GrabAll()).count;
    // The old context goes away while the font object lives on. Textures made in that context are
    // of no use in the next, so equal pixels below mean the glyphs were uploaded again.
    SetGraphics(nullptr);
    canvas.reset();
    window.reset();
    auto other =
        CreateWindow("QuorvastSecondWindow", 0, 0, kWidth, kHeight, nullptr, WINDOW_CLIENTCOORDS);
    auto otherCanvas = CreateCanvas(0, 0, kWidth, kHeight, other, 0);
    SetGraphics(otherCanvas->CanvasGraphics());
    Cls();
    DrawText("Quorvast", 40, 60);
    EXPECT_EQ(FindLit(*GrabAll()).count, lit);
    // The second canvas dies with this scope and must not stay current.
    SetGraphics(nullptr);
}

TEST_F(TextTest, WithoutAFontTheDefaultFontDraws) {
    SetImageFont(nullptr);
    EXPECT_GT(TextHeight("x"), 10);
    DrawText("Quorvast", 40, 60);
    const LitBox box = FindLit(*GrabAll());
    ASSERT_FALSE(box.Empty());
    EXPECT_NEAR(box.left, 40, 3);
    EXPECT_LE(box.right, 40 + TextWidth("Quorvast"));
}

}  // namespace
