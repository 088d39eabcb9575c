// Pixmaps and texts drawn by the utility library under Xvfb, read back with GrabPixmap.
#include <string>

#include "platform/graphics2d/image_font.h"
#include "platform/graphics2d/primitives.h"
#include "utility/draw_pixmap.h"
#include "utility/text_block.h"
#include "utility_gl_fixture.h"

namespace {

// Red tells the column and green the row, so a shifted, flipped or sheared image cannot match. The
// steps fit a byte for the sizes used here: 27 * 9 = 243 and 11 * 20 = 220. Blue is 0x40
// throughout, so no pixel equals the black background.
std::shared_ptr<TPixmap> Pattern(int width, int height, int format) {
    auto pixmap = TPixmap::Create(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixmap->WritePixel(
                x, y, static_cast<int>(0xFF000000u) | (x * 9) << 16 | (y * 20) << 8 | 0x40);
    return pixmap;
}

using DrawPixmap = UtilityGLTest;

// Screen pixel (sx, sy) shows pixmap pixel (sx - x, sy - y) wherever the pixmap reaches.
void ExpectDrawnAt(const TPixmap& pixmap, int x, int y) {
    const auto grab = GrabAll();
    // Guards against a pixmap that lies wholly off the canvas, where every comparison would be
    // with black.
    int compared = 0;
    for (int sy = 0; sy < grab->Height(); ++sy)
        for (int sx = 0; sx < grab->Width(); ++sx) {
            const int px = sx - x, py = sy - y;
            const bool inside = px >= 0 && py >= 0 && px < pixmap.Width() && py < pixmap.Height();
            // Pixels outside the pixmap must be black, so stray drawing fails as well. Alpha is
            // masked off because only the colour is compared.
            const int want = inside ? pixmap.ReadPixel(px, py) & 0xFFFFFF : 0;
            ASSERT_EQ(grab->ReadPixel(sx, sy) & 0xFFFFFF, want) << sx << "," << sy;
            compared += inside;
        }
    EXPECT_GT(compared, 0);
}

TEST_F(DrawPixmap, TheTopRowLandsAtTheOffsetAndTheRowsGoDown) {
    struct Case {
        const char* what;
        int format, x, y;
    };
    // At (-5, -4) a 20 x 10 pixmap shows its last 15 columns and 6 rows, so the hidden part must
    // be skipped without moving the rest.
    const Case cases[] = {
        {"RGBA8888", PF_RGBA8888, 30, 40},
        {"RGB888 is converted first", PF_RGB888, 200, 3},
        {"BGRA8888 too", PF_BGRA8888, 0, 0},
        {"partly off the left and top", PF_RGBA8888, -5, -4},
        {"partly off the right and bottom", PF_RGBA8888, 310, 195},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's image would otherwise count as stray pixels.
        Cls();
        const auto pixmap = Pattern(20, 10, c.format);
        DrawPixmapGL(pixmap, c.x, c.y);
        ExpectDrawnAt(*pixmap, c.x, c.y);
    }
}

TEST_F(DrawPixmap, AWindowIsReadWithThePitchOfItsPixmap) {
    auto sheet = Pattern(28, 12, PF_RGBA8888);
    // The window is 20 pixels wide, but its rows lie 28 pixels apart in the sheet. Stepping by 20
    // would shear the image. Its first pixel is (5, 2) of the sheet, with red 45 and green 40.
    auto window = sheet->Window(5, 2, 20, 10);
    DrawPixmapGL(window, 50, 60);
    ExpectDrawnAt(*window, 50, 60);
}

class Texts : public UtilityGLTest {
  protected:
    void SetUp() override {
        UtilityGLTest::SetUp();
        font = TImageFont::Load("/usr/share/fonts/opentype/inter/Inter-Regular.otf", 32);
        ASSERT_TRUE(font);
        SetImageFont(font);
        StartDrawing(ALPHABLEND);
    }
    // The current font is global drawing state, so it is unset before the canvas goes and cannot
    // reach the next test.
    void TearDown() override {
        SetImageFont(nullptr);
        UtilityGLTest::TearDown();
    }
    std::shared_ptr<TImageFont> font;
};

// Thresholds instead of exact values, since the smoothed edges of glyphs blend with what lies
// behind them.
bool IsRed(int r, int g, int b) {
    return r > 200 && g < 60 && b < 60;
}
bool IsGreen(int r, int g, int b) {
    return r < 60 && g > 200 && b < 60;
}

TEST_F(Texts, TheShadowLiesOnePixelRightAndBelowAndTheTextColourStays) {
    DrawShadowedText("I", 40, 40, 0, 255, 0, 255, 0, 0);
    const auto grab = GrabAll();
    const PixelBox text = FindPixels(*grab, IsGreen);
    const PixelBox shadow = FindPixels(*grab, IsRed);
    ASSERT_FALSE(text.Empty());
    ASSERT_FALSE(shadow.Empty());
    EXPECT_EQ(shadow.right, text.right + 1);
    EXPECT_EQ(shadow.bottom, text.bottom + 1);
    EXPECT_GE(shadow.left, text.left) << "covered by the text on its left";

    // The text's colour is the current one afterwards.
    SetBlend(SOLIDBLEND);
    // Well away from the text, so the pixel read from its middle shows the current colour alone.
    DrawRect(200, 100, 10, 10);
    const int after = GrabPixmap(205, 105, 1, 1)->ReadPixel(0, 0);
    EXPECT_TRUE(IsGreen(Red(after), Green(after), Blue(after)));
}

TEST_F(Texts, ABlockIsCentredInItsBox) {
    SetColor(255, 255, 255);
    // The box spans 100 to 220 and 50 to 150, which puts its centre at (160, 100). The flags 1 and
    // 4 together centre the text both ways.
    DrawTextBlock("Hi", 100, 50, 120, 100, 1 + 4);
    const PixelBox box = FindLit(*GrabAll(), 100);
    ASSERT_FALSE(box.Empty());
    // The line, TextWidth wide and the font's height high, has its centre at the box's.
    const int lineLeft = 100 + 60 - TextWidth("Hi") / 2;
    EXPECT_GE(box.left, lineLeft - 1);
    EXPECT_LE(box.right, lineLeft + TextWidth("Hi"));
    // The tolerance leaves room for the blank margins of the glyphs, which count in TextWidth but
    // light no pixels.
    EXPECT_NEAR((box.left + box.right) / 2.0, 160, 4);
    EXPECT_GE(box.top, 100 - TextHeight("Hi") / 2 - 1);
    EXPECT_LE(box.bottom, 100 + TextHeight("Hi") / 2 + 1);
}

}  // namespace
