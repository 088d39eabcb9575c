#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/frame_statistics.h"
#include "overlay_canvas.h"
#include "platform/graphics2d/direct_lines.h"
#include "platform/kit/light.h"
#include "platform/kit/mesh.h"
#include "platform/kit/sprite.h"
#include "scene/overlay/hud.h"
#include "scene/overlay/info_lines.h"
#include "scene/overlay/overlay_lines.h"
#include "scene/overlay/typewriter.h"
#include "world/camera.h"

namespace {

bool Blue(int r, int g, int b) {
    return r < 50 && g > 100 && g < 160 && b > 200;
}
bool Black(int r, int g, int b) {
    return std::max({r, g, b}) < 25;
}
bool Green(int r, int g, int b) {
    return r < 60 && g > 200 && b < 60;
}
// Green mixed into the background, as at the thin strokes of small glyphs.
bool Greenish(int r, int g, int b) {
    return g > r + 40 && g > b + 40;
}
bool Magenta(int r, int g, int b) {
    return r > 200 && g < 60 && b > 200;
}
bool White(int r, int g, int b) {
    return std::min({r, g, b}) > 240;
}
bool Yellow(int r, int g, int b) {
    return r > 200 && g > 200 && b < 120;
}

// The start of the typewriter text and of its shadow on each screen.
struct TTextPlace {
    TScreenSize screen;
    int x, y, shadowX, shadowY;
};

class TypewriterOnScreen : public OverlayCanvas {};

TEST_P(TypewriterOnScreen, TheTextStartsAtANinthAndASixthOfTheScreenWithItsShadow) {
    // A ninth of the width and a sixth of the height, cut to whole pixels: 1920 / 9 = 213 and 1080
    // / 6 = 180; 800 / 9 = 88 and 450 / 6 = 75. The shadow's offset of two pixels shrinks to
    // nothing on the small screen.
    const TTextPlace place = GetParam().width == 1920 ? TTextPlace{{}, 213, 180, 215, 182}
                                                      : TTextPlace{{}, 88, 75, 88, 75};
    Flags->Set("TEST", 1);
    TypedText = "17 GAMMA\nG2V";
    TypeAlpha = 1.0f;
    const auto hud = Frame();

    // The lines one under the other, a font height times UIScale apart.
    const int lineHeight = Media->GetFont("SYSTEM")->Height();
    const auto twoLines = [&](int x, int y) {
        DrawText("17 GAMMA", static_cast<float>(x), static_cast<float>(y));
        const int next =
            static_cast<int>(static_cast<float>(y) + static_cast<float>(lineHeight) * UIScale);
        DrawText("G2V", static_cast<float>(x), static_cast<float>(next));
    };
    // The reference is drawn with the same font at fixed places, shadow first so that the text
    // covers it. In the other order black would hide blue wherever they overlap.
    const auto expected = Reference("SYSTEM", [&] {
        SetDrawColor(0, 0, 0, 1.0f);
        twoLines(place.shadowX, place.shadowY);
        SetDrawColor(0, 128, 255, 1.0f);
        twoLines(place.x, place.y);
    });
    EXPECT_TRUE(SamePixels(*hud, *expected));

    const TPixelBox text = FindPixels(*hud, Blue);
    const TPixelBox dark = FindPixels(*hud, Black);
    // Two pictures without text would also be equal, so the text has to be found as well.
    ASSERT_FALSE(text.Empty());
    EXPECT_GT(text.bottom - text.top, static_cast<int>(lineHeight * UIScale)) << "two lines";
    if (place.shadowX == place.x) {
        // The shadow lies under the text, pixel for pixel: nothing of it shows beside it.
        EXPECT_GE(dark.left, text.left - 1);
        EXPECT_LE(dark.right, text.right + 1);
        EXPECT_LE(dark.bottom, text.bottom + 1);
    } else {
        EXPECT_EQ(dark.right - text.right, 2);
        EXPECT_EQ(dark.bottom - text.bottom, 2);
    }
}

TEST_P(TypewriterOnScreen, TheTextFadesWithItsAlpha) {
    Flags->Set("TEST", 1);
    TypedText = "G2V";
    // Alpha 0 hides text and shadow while the flag is on. Then alpha goes back to 1 with the flag
    // off, so the last check can pass only because of the flag.
    TypeAlpha = 0.0f;
    EXPECT_TRUE(FindPixels(*Frame(), Blue).Empty());
    EXPECT_TRUE(FindPixels(*Frame(), Black).Empty());
    Flags->Set("TEST", 0);
    TypeAlpha = 1.0f;
    EXPECT_TRUE(FindPixels(*Frame(), Blue).Empty()) << "the flag TEST hides it";
}

INSTANTIATE_TEST_SUITE_P(Screens, TypewriterOnScreen,
                         ::testing::Values(TScreenSize{1920, 1080}, TScreenSize{800, 450}));

// Supplies the objects that the HUD reads through globals. The base class comes first in SetUp and
// last in TearDown, so these objects go before the canvas does. InfoPanel may be held twice, by
// the global and by the static InfoList that New adds it to, so both have to let go.
class HudLayers : public OverlayCanvas {
  protected:
    void SetUp() override {
        OverlayCanvas::SetUp();
        OnOffText = {"off", "on"};
        InfoPanel = TInfo::New();
        FrameStats = std::make_shared<TFPS>();
        MainCam = std::make_shared<TCam>();
    }
    void TearDown() override {
        TInfo::InfoList.clear();
        InfoPanel.reset();
        FrameStats.reset();
        MainCam.reset();
        OverlayCanvas::TearDown();
    }

    // The tops of the runs of rows that hold a pixel of the test, left of the column x1.
    template <class Test>
    static std::vector<int> Bands(const TPixmap& pixmap, Test test, int x1) {
        std::vector<int> tops;
        bool inside = false;
        for (int y = 0; y < pixmap.Height(); ++y) {
            // Looks at one row at a time; a top is stored only where a hit follows a miss. Hits in
            // rows 3 to 14 and 19 to 30 give 3 and 19.
            const bool hit = !FindPixels(pixmap, test, 0, y, x1, y + 1).Empty();
            if (hit && !inside) tops.push_back(y);
            inside = hit;
        }
        return tops;
    }
};

TEST_P(HudLayers, GShowsTheInfoPanelLineByLine) {
    // Left of the guide rectangle that the flag FONT adds.
    const int x1 = ScreenWidth / 2 - static_cast<int>(2048 * UIScale) / 2 - 2;
    EXPECT_TRUE(FindPixels(*Frame(), Green).Empty());
    Flags->Switch("GUI");
    const auto panel = Frame();
    const std::vector<int> tops = Bands(*panel, Greenish, x1);
    ASSERT_EQ(tops.size(), 12u) << ::testing::PrintToString(tops);
    // Line i has to start i steps below the first. Two pixels are allowed because the highest
    // pixel depends on the letters in the line.
    const int step = InfoPanel->Scale;
    for (std::size_t i = 0; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i], tops[0] + step * static_cast<int>(i), 2) << "line " << i;
    EXPECT_LT(tops[0], step) << "from the top of the screen";
    // Each line's shadow, offset to the right and down.
    const TPixelBox green = FindPixels(*panel, Green, 0, 0, x1, step);
    const TPixelBox shade = FindPixels(*panel, Black, 0, 0, x1, step);
    EXPECT_EQ(shade.bottom - green.bottom, InfoPanel->offset);

    Flags->Switch("FONT");
    // Four lines more (the accents of the third stand apart from its letters).
    const std::vector<int> more = Bands(*Frame(), Greenish, x1);
    // With twelve lines before and four new ones, the last has index 15. The count below is five
    // because the separate accents form a band of their own.
    EXPECT_NEAR(more.back(), tops[0] + 15 * step, 2);
    EXPECT_EQ(
        std::count_if(more.begin(), more.end(), [&](int top) { return top > tops.back() + 2; }),
        4 + 1);
    // The lines are added anew for each frame, so drawing has to leave the list empty or they
    // would pile up.
    EXPECT_TRUE(TInfo::InfoList.empty());
}

TEST_P(HudLayers, FShowsTheTitleCentredWithItsGuideLines) {
    EXPECT_TRUE(FindPixels(*Frame(), White).Empty());
    Flags->Switch("FONT");
    const auto shown = Frame();
    const int cx = ScreenWidth / 2, cy = ScreenHeight / 2;
    const int w = static_cast<int>(2048 * UIScale), h = static_cast<int>(256 * UIScale);

    const TPixelBox title = FindPixels(*shown, White);
    ASSERT_FALSE(title.Empty());
    EXPECT_NEAR((title.left + title.right) / 2, cx, 10);
    EXPECT_NEAR((title.top + title.bottom) / 2, cy, 0.1 * h + 2);
    EXPECT_GT(title.top, cy - h / 2);
    EXPECT_LT(title.bottom, cy + h / 2);

    // The rectangle's edges and the middle line, one pixel wide (GL may put a line on either
    // side of a pixel edge).
    const auto near = [&](auto test, int x0, int y0, int x1, int y1) {
        return FindPixels(*shown, test, x0 - 1, y0 - 1, x1 + 2, y1 + 2);
    };
    const TPixelBox top = near(Green, cx - w / 2, cy - h / 2, cx + w / 2, cy - h / 2);
    const TPixelBox bottom = near(Green, cx - w / 2, cy + h / 2, cx + w / 2, cy + h / 2);
    const TPixelBox left = near(Green, cx - w / 2, cy - h / 2, cx - w / 2, cy + h / 2);
    const TPixelBox right = near(Green, cx + w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    for (const TPixelBox* edge : {&top, &bottom})
        EXPECT_GE(edge->count, w - 2) << "horizontal edge";
    for (const TPixelBox* edge : {&left, &right}) EXPECT_GE(edge->count, h - 2) << "vertical edge";
    const TPixelBox middle = near(Magenta, cx - w / 2, cy, cx + w / 2, cy);
    EXPECT_GE(middle.count, w / 10) << "the magenta line beside the title";
    EXPECT_LE(middle.bottom - middle.top, 1);
    EXPECT_NEAR(middle.left, cx - w / 2, 1) << "the magenta line spans the rectangle";
    EXPECT_NEAR(middle.right, cx + w / 2, 1);
    // Nothing of the guide is scaled by the 2D layer: its extent is the screen's.
    EXPECT_NEAR(top.left, cx - w / 2, 1);
    EXPECT_NEAR(top.right, cx + w / 2, 1);

    Flags->Switch("FONT");
    EXPECT_TRUE(FindPixels(*Frame(), Magenta).Empty());
}

TEST_P(HudLayers, F12HidesTheUnscaledFrameCounterAtTheTopRight) {
    Flags->Set("FPS", 1);
    FrameStats->FPS = 60;
    const TPixelBox counter = FindPixels(*Frame(), Yellow);
    ASSERT_FALSE(counter.Empty());
    SetImageFont(Media->GetFont("FPS"));
    const int width = TextWidth("60");
    EXPECT_LE(counter.right, ScreenWidth - 1);
    EXPECT_GE(counter.left, ScreenWidth - width - 1);
    EXPECT_GE(counter.top, 3);
    // Unscaled: the glyphs of the 17 pixel font stand about 12 pixels tall on every screen.
    EXPECT_GT(counter.bottom - counter.top, 8);
    EXPECT_LT(counter.bottom - counter.top, 17);
    // Pixel for pixel: yellow, added by alpha, unscaled, right-aligned 3 pixels from the top.
    const auto direct = Frame([] {
        Begin2D();
        SetImageFont(Media->GetFont("FPS"));
        SetDrawColor(255, 255, 0, 1.0f);
        SetAlpha(1.0f);
        SetBlend(LIGHTBLEND);
        SetScale(1.0f, 1.0f);
        DrawText("60", static_cast<float>(ScreenWidth - TextWidth("60")), 3.0f);
        End2D();
    });
    EXPECT_TRUE(SamePixels(*Frame(), *direct));
    Flags->Switch("FPS");
    EXPECT_TRUE(FindPixels(*Frame(), Yellow).Empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayers,
                         ::testing::Values(TScreenSize{1920, 1080}, TScreenSize{800, 450}));

// The GL state that the kit, the orbit rings and the 2D layer read.
struct TGLState {
    std::vector<GLint> ints;
    std::vector<GLfloat> floats;
    bool operator==(const TGLState&) const = default;
};

TGLState ReadGLState() {
    TGLState state;
    const auto i = [&](GLenum name, int n = 1) {
        // OpenGL writes as many values as the name has, whatever n says; 16 slots hold the largest
        // asked for, a matrix. n has to match that number or values are dropped from the
        // comparison.
        GLint v[16] = {};
        glGetIntegerv(name, v);
        state.ints.insert(state.ints.end(), v, v + n);
    };
    const auto f = [&](GLenum name, int n) {
        GLfloat v[16] = {};
        glGetFloatv(name, v);
        state.floats.insert(state.floats.end(), v, v + n);
    };
    // GL_DEPTH_TEST, GL_LIGHTING and GL_CULL_FACE are left out because the end of the HUD turns
    // them on whatever they were; the test checks them on their own.
    for (GLenum capability : {GL_BLEND, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_FOG, GL_COLOR_MATERIAL,
                              GL_NORMALIZE, GL_LINE_SMOOTH})
        state.ints.push_back(glIsEnabled(capability));
    i(GL_ACTIVE_TEXTURE);
    i(GL_MATRIX_MODE);
    i(GL_BLEND_SRC);
    i(GL_BLEND_DST);
    i(GL_POLYGON_MODE, 2);
    i(GL_VIEWPORT, 4);
    i(GL_SCISSOR_BOX, 4);
    i(GL_UNPACK_ALIGNMENT);
    f(GL_LINE_WIDTH, 1);
    f(GL_CURRENT_COLOR, 4);
    f(GL_PROJECTION_MATRIX, 16);
    f(GL_MODELVIEW_MATRIX, 16);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Texture state belongs to the active unit, so the loop has to select each unit in turn. The
    // unit found here is put back at the end, or taking the reading would itself change the state.
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        for (GLenum target : {GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S,
                              GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R})
            state.ints.push_back(glIsEnabled(target));
        i(GL_TEXTURE_BINDING_2D);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        state.ints.push_back(mode);
        GLfloat colour[4] = {};
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
        state.floats.insert(state.floats.end(), colour, colour + 4);
        f(GL_TEXTURE_MATRIX, 16);
    }
    glActiveTexture(static_cast<GLenum>(active));
    return state;
}

class OverlayState : public HudLayers {
  protected:
    void SetUp() override {
        HudLayers::SetUp();
        // A lit, textured sphere and a blended sprite: several texture units and states in use.
        auto light = CreateLight(1);
        TurnEntity(light, 30, 30, 0);
        auto sphere = CreateSphere(16);
        PositionEntity(sphere, 0, 0, 6);
        EntityTexture(sphere, CreateTexture(8, 8, 1), 0, 0);
        EntityTexture(sphere, CreateTexture(8, 8, 1), 0, 1);
        auto sprite = CreateSprite();
        PositionEntity(sprite, 1, 1, 4);
        EntityBlend(sprite, 3);
        EntityAlpha(sprite, 0.5f);
        for (const char* flag : {"TEST", "FONT", "GUI", "FPS"}) Flags->Set(flag, 1);
        TypedText = "17 GAMMA\nG2V";
        TypeAlpha = 0.5f;
    }
};

TEST_P(OverlayState, TheHudGivesBackEveryGLStateItFound) {
    // The canvas has to be current before the GL calls. The world is drawn before the first
    // reading so that the state is the one the kit leaves for the overlay.
    SetGraphics(canvas->CanvasGraphics());
    Cls();
    RenderWorld();
    const TGLState before = ReadGLState();
    DrawHUD();
    // End2D hands over to the kit, which turns its depth test, lighting and culling on.
    for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE})
        EXPECT_TRUE(glIsEnabled(capability));
    EXPECT_EQ(ReadGLState(), before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(OverlayState, FramesWithTheSameStateGiveTheSamePixels) {
    // Frame draws the HUD by default; this empty function takes its place.
    const auto worldOnly = [] {};
    const auto before = Frame(worldOnly);
    const auto first = Frame();
    const auto second = Frame();
    const auto after = Frame(worldOnly);
    EXPECT_TRUE(SamePixels(*first, *second)) << "the overlay of the next frame is the same";
    EXPECT_TRUE(SamePixels(*before, *after)) << "the world renders as without the overlay";
    // Rules out that the frames agree only because no overlay was drawn.
    EXPECT_FALSE(SamePixels(*before, *first));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlayState, ::testing::Values(TScreenSize{1920, 1080}));

class DrawColour : public OverlayCanvas {};

TEST_P(DrawColour, SetsTheTintOfTheGlyphsAndTheVertexColourButOnlyThatInsideALineBatch) {
    // The two alphas go different ways: the tint keeps the 0.5 passed to SetDrawColor, while the
    // vertex colour takes this one as a byte, 0.5 * 255 = 127.5 cut to 127.
    SetAlpha(0.5f);
    SetDrawColor(0, 128, 255, 0.5f);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_BLEND);
    std::array<GLfloat, 4> env{}, colour{};
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env.data());
    EXPECT_EQ(env, (std::array<GLfloat, 4>{0.0f, 128 / 255.0f, 1.0f, 0.5f}));
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    EXPECT_FLOAT_EQ(colour[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(colour[3], 127 / 255.0f) << "the alpha stays the 2D layer's";

    // Between glBegin and glEnd OpenGL accepts glColor but neither changes to the texture
    // environment nor queries. So the tint keeps its earlier value, only the vertex colour
    // follows, and the checks wait for EndLines.
    BeginLines(0);
    SetDrawColor(300, -5, 10, 1.0f);
    DrawGLLine(0, 0, 1, 1);
    EndLines();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env.data());
    EXPECT_EQ(env, (std::array<GLfloat, 4>{0.0f, 128 / 255.0f, 1.0f, 0.5f}));
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    EXPECT_FLOAT_EQ(colour[0], 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 10 / 255.0f);
    // The alpha outlasts this test's drawing, so it goes back to opaque.
    SetAlpha(1.0f);
}

// The font by its media key with alpha blending, whatever blend was set; an unknown key gives
// the built-in font.
TEST_P(DrawColour, SetMediaFontBlendsByAlphaInTheFontOfTheKey) {
    for (const char* key : {"SMALL", "NO SUCH FONT"}) {
        const auto byKey = Frame([&] {
            Begin2D();
            SetScale(1.0f, 1.0f);
            SetDrawColor(255, 200, 0, 1.0f);
            SetAlpha(0.5f);
            SetBlend(SOLIDBLEND);
            EXPECT_EQ(SetMediaFont(key), 0);
            DrawText("Quorvast 17", 20, 20);
            SetAlpha(1.0f);
            End2D();
        });
        const auto direct = Frame([&] {
            Begin2D();
            SetScale(1.0f, 1.0f);
            SetDrawColor(255, 200, 0, 1.0f);
            SetAlpha(0.5f);
            SetBlend(ALPHABLEND);
            SetImageFont(Media->GetFont(key));
            DrawText("Quorvast 17", 20, 20);
            SetAlpha(1.0f);
            End2D();
        });
        EXPECT_TRUE(SamePixels(*byKey, *direct)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawColour, ::testing::Values(TScreenSize{800, 450}));

}  // namespace
