// The star scene rendered under a real GL context, as the viewer renders it: pixels probed.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/flags.h"
#include "frame/frame_pass.h"
#include "platform/core/clock.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/graphics2d/primitives.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "scene/milkyway.h"
#include "scene/orbit_rings.h"
#include "scene/star_scene_fixture.h"
#include "world/media.h"
#include "world/screen_size.h"

namespace {

constexpr int kWidth = 256, kHeight = 144;

int Red(int argb) {
    return (argb >> 16) & 255;
}
int Green(int argb) {
    return (argb >> 8) & 255;
}
int Blue(int argb) {
    return argb & 255;
}
int Brightness(int argb) {
    return Red(argb) + Green(argb) + Blue(argb);
}

// The viewer's scene at a small size: the media, the backdrop, the star, the display flags.
class SceneGL : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(chdir(QUORVAST_MEDIA_DIR), 0);
        window_ = CreateWindow("SceneGLTest", 0, 0, kWidth, kHeight, nullptr, WINDOW_CLIENTCOORDS);
        canvas_ = CreateCanvas(0, 0, kWidth, kHeight, window_, 0);
        SetGraphics(canvas_->CanvasGraphics());
        SetScreenSize(kWidth, kHeight, 32, 2);
        ready_ = TGlobal::GraphicsInit();
        ClearKitWorld();

        TFlag::FlagList.clear();
        Flags = &TFlag::New();
        TFlag::ShowOrHide = [](TEntity* entity, bool shown) {
            shown ? ShowEntity(entity) : HideEntity(entity);
        };
        for (const char* key : {"MILKYWAY", "MILKYWAY_PANORAMA", "MILKYWAY_STARDETAIL",
                                "MILKYWAY_DETAIL", "MILKYWAY_FIXSTARS", "TEST"})
            Flags->Add(key, 1);
        Media = TMedia::NewRegistry();
        const struct {
            const char *key, *file;
            int flags;
        } rows[] = {{"NOTEX", "notex.png", 1},
                    {"MILKYWAY_STRIP", "milkyway/milkyway_panorama.jpg", 57},
                    {"MILKYWAY_DETAIL", "milkyway/milkyway_detail.jpg", 9},
                    {"MILKYWAY_STARS", "milkyway/milkyway_stars.png", 9},
                    {"MILKYWAY_STAR", "milkyway/milkyway_star.png", 10},
                    {"STARATMO", "star/staratmo.png", 59},
                    {"STARFLARE1", "star/starbubble.jpg", 9},
                    {"STARFLARE2", "star/starflare.jpg", 9},
                    {"STARDETAIL1", "star/stardetail.jpg", 9},
                    {"STARDETAIL2", "star/stardetail.jpg", 9},
                    {"STARGLOW1", "star/starglow1.png", 57},
                    {"STARGLOW2", "star/starglow2.png", 57}};
        for (const auto& row : rows) Media->Load("T", row.key, row.file, row.flags, 0, 0, 0, 1, 1);

        MainCam = std::make_shared<TCam>();
        MainCam->cam = CreateCamera();
        CameraRange(MainCam->cam, 0.01f, 100000);
        CameraViewport(MainCam->cam, 0, 0, kWidth, kHeight);
        PositionEntity(MainCam->cam, -250, 125, 250);

        SeedRandom(42);
        Milkyway = std::make_shared<TMilkyway>();
        Milkyway->StarSphereTexture = Media->GetTexture("MILKYWAY_STAR");
        Milkyway->PanoramaTexture = Media->GetTexture("MILKYWAY_STRIP");
        Milkyway->DetailTexture = Media->GetTexture("MILKYWAY_DETAIL");
        Milkyway->StarsTexture = Media->GetTexture("MILKYWAY_STARS");
        Milkyway->StarScale = 60;
        Milkyway->Init();
        RotateEntity(Milkyway->Pivot, 0, 205, 0, 0);

        CurrentSystem = FakeSystem("G", 696000);
        BuildStarScene();
    }
    static void TearDownTestSuite() {
        ClearKitWorld();
        RenderWorld();  // hands the freed GL names back while the context lives
        FlareQuads.clear();
        Milkyway.reset();
        Media.reset();
        TMedia::MediaMap.clear();
        MainCam.reset();
        CurrentSystem.reset();
        Flags = nullptr;
        TFlag::FlagList.clear();
        TFlag::ShowOrHide = nullptr;
        SetGraphics(nullptr);
        canvas_.reset();
        window_.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(ready_) << "no GL context (run under xvfb-run)";
        Wireframe(0);
        for (const char* key : {"MILKYWAY", "MILKYWAY_PANORAMA", "MILKYWAY_STARDETAIL",
                                "MILKYWAY_DETAIL", "MILKYWAY_FIXSTARS"})
            Flags->Set(key, 1);
        ShowEntity(CoronaRing1);
        LookFrom(4);
    }

    // The camera 'radii' star radii from the surface, a little above the orbit plane, facing the
    // star.
    static void LookFrom(float radii, float height = 0.04f) {
        const float d = (radii + 1) * StarRadius;
        PositionEntity(MainCam->cam, 0, height * d, -d);
        PointEntity(MainCam->cam, StarBody, 0);
    }

    // One frame pass of the viewer: flags, detail, world, and the orbit rings when asked.
    static std::shared_ptr<TPixmap> Render(bool orbits = false) {
        SetGraphics(canvas_->CanvasGraphics());
        Cls();
        Milkyway->KeepPosition(MainCam->cam);
        Flags->Check("MILKYWAY", Milkyway->Pivot.get());
        Flags->Check("MILKYWAY_PANORAMA", Milkyway->Panorama.get());
        Flags->Check("MILKYWAY_STARDETAIL", Milkyway->StarDetail.get());
        Flags->Check("MILKYWAY_DETAIL", Milkyway->Detail.get());
        Flags->Check("MILKYWAY_FIXSTARS", Milkyway->StarSphere.get());
        UpdateStarDetail();
        RenderWorld();
        if (orbits) DrawOrbits();
        auto shot = GrabPixmap(0, 0, kWidth, kHeight);
        if (const char* dir = std::getenv("QUORVAST_SCENE_SHOTS"))
            SavePixmapPNG(*shot,
                          std::string(dir) + "/" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                              ".png");
        return shot;
    }

    // As the frame pass draws them, from the distance UpdateStarDetail measured.
    static void DrawOrbits() {
        const float o = OrbitRingAlpha(StarDistance);
        DrawOrbitRings(0, 128, 255, o, o);
    }

    // The mean brightness of the pixels whose distance from the centre lies in [from, to).
    static double RingMean(const TPixmap& shot, double from, double to) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
                if (r < from || r >= to) continue;
                sum += Brightness(shot.ReadPixel(x, y));
                ++count;
            }
        return count ? sum / count : 0;
    }

    // The star's radius on screen in pixels at the current camera distance.
    static double DiscRadius() {
        const double d = EntityDistance(MainCam->cam, StarBody);
        const double angle = std::asin(StarRadius / d);
        return std::tan(angle) * kWidth / 2;
    }

    static std::shared_ptr<TGadget> window_, canvas_;
    static bool ready_;
};

std::shared_ptr<TGadget> SceneGL::window_, SceneGL::canvas_;
bool SceneGL::ready_ = false;

TEST_F(SceneGL, TheDiscIsBrightAtTheCentreAndTheBackdropShowsBehind) {
    auto shot = Render();
    const int centre = shot->ReadPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(Brightness(centre), 3 * 150) << std::hex << centre;
    EXPECT_GT(Red(centre), Blue(centre));  // a G star: warm
    const double radius = DiscRadius();
    ASSERT_GT(radius, 10);
    // Far from the star the backdrop lights the sky; with MILKYWAY off it is black.
    const double sky = RingMean(*shot, 3 * radius, 1000);
    EXPECT_GT(sky, 6);
    Flags->Set("MILKYWAY", 0);
    const double off = RingMean(*Render(), 3 * radius, 1000);
    EXPECT_LT(off, sky / 3);
    // Each layer flag takes its share away.
    Flags->Set("MILKYWAY", 1);
    Flags->Set("MILKYWAY_PANORAMA", 0);
    EXPECT_LT(RingMean(*Render(), 3 * radius, 1000), sky);
}

TEST_F(SceneGL, TheBlackInnerCoronaDarkensTheBackdropAtTheLimb) {
    const double radius = DiscRadius();
    const double with = RingMean(*Render(), 1.05 * radius, 1.3 * radius);
    HideEntity(CoronaRing1);
    const double without = RingMean(*Render(), 1.05 * radius, 1.3 * radius);
    EXPECT_LT(with + 2, without);
}

TEST_F(SceneGL, OrbitRingsAreHiddenBehindTheBody) {
    const int cy = kHeight / 2;
    auto plain = Render(false);
    DrawOrbits();  // over the same frame
    auto rings = GrabPixmap(0, 0, kWidth, kHeight);
    const int radius = static_cast<int>(DiscRadius());
    // Within the disc, where the far side of every ring passes behind the star, nothing changes.
    int changedInside = 0, bluerOutside = 0;
    for (int x = kWidth / 2 - radius / 2; x <= kWidth / 2 + radius / 2; ++x)
        for (int y = cy - radius / 2; y <= cy + radius / 2; ++y)
            changedInside += plain->ReadPixel(x, y) != rings->ReadPixel(x, y);
    // Beside it, along the orbit plane, the rings show in blue.
    for (int x = 0; x < kWidth / 2 - 2 * radius; ++x)
        for (int y = cy - 4; y <= cy + 4; ++y)
            bluerOutside += Blue(rings->ReadPixel(x, y)) > Blue(plain->ReadPixel(x, y)) + 20;
    EXPECT_EQ(changedInside, 0);
    EXPECT_GT(bluerOutside, 20);
}

TEST_F(SceneGL, WireframeChangesThePictureAndTheOverlayAfterItIsFilled) {
    auto filled = Render();
    Wireframe(1);
    auto lines = Render();
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differ += filled->ReadPixel(x, y) != lines->ReadPixel(x, y);
    EXPECT_GT(differ, kWidth * kHeight / 20);
    // A 2D rectangle drawn after the wireframe world is filled.
    SetBlend(SOLIDBLEND);
    SetColor(0, 255, 0);
    SetAlpha(1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    DrawRect(10, 10, 20, 20);
    auto overlay = GrabPixmap(0, 0, kWidth, kHeight);
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{12, 27}, std::pair{25, 13}})
        EXPECT_EQ(overlay->ReadPixel(x, y) & 0xFFFFFF, 0x00FF00) << x << "," << y;
    Wireframe(0);
}

// Lines take clamped colours, and set the texturing and blending they need themselves.
TEST_F(SceneGL, OrbitLinesClampTheirColourAndIgnoreTheStateBefore) {
    Flags->Set("MILKYWAY", 0);
    HideEntity(StarPivot);
    HideEntity(StarGlow1);
    HideEntity(StarGlow2);
    HideEntity(StarAtmo);
    LookFrom(40, 0.5f);
    Render();
    // A state that would hide untextured or blended lines: a black texture, a zero blend.
    auto black = CreateTexture(1, 1);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const unsigned char texel[4] = {0, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_ZERO, GL_ZERO);
    DrawOrbitRings(300, -40, 128, 1.5f, 0.33f);
    auto shot = GrabPixmap(0, 0, kWidth, kHeight);
    glDeleteTextures(1, &name);
    int brightest = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int p = shot->ReadPixel(x, y);
            if (Brightness(p) == 0) continue;
            ++lit;
            brightest = std::max(brightest, Red(p));
            EXPECT_EQ(Green(p), 0);
            EXPECT_NEAR(Blue(p), 128, 2);
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(brightest, 255);  // 300 clamped, not wrapped to 44
    ShowEntity(StarPivot);
    ShowEntity(StarGlow1);
    ShowEntity(StarGlow2);
    ShowEntity(StarAtmo);
}

// Two frames of the same scene: how many pixels differ, and the largest difference in a channel.
struct Difference {
    int pixels = 0, largest = 0;
};

Difference Compare(const TPixmap& a, const TPixmap& b) {
    Difference d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int p = a.ReadPixel(x, y), q = b.ReadPixel(x, y);
            if (p == q) continue;
            ++d.pixels;
            for (int shift = 0; shift < 32; shift += 8)
                d.largest =
                    std::max(d.largest, std::abs(((p >> shift) & 255) - ((q >> shift) & 255)));
        }
    return d;
}

// Every flare vertex touched as it is: the next frame culls and sends all of them again.
void TouchAllFlares() {
    for (const auto& surface : {FlareSurface1, FlareSurface2}) {
        TSurface& s = *surface;
        for (int c = 0; c < s.CountVertices(); ++c) {
            s.SetPosition(c, VertexX(&s, c), VertexY(&s, c), VertexZ(&s, c));
            s.SetTexCoords(c, VertexU(&s, c), VertexV(&s, c), 0);
            s.SetColour(c, VertexRed(&s, c), VertexGreen(&s, c), VertexBlue(&s, c),
                        VertexAlpha(&s, c));
        }
    }
}

// A still clock: no flare update falls between two frames that are compared.
class StillClock {
  public:
    StillClock() {
        const int now = Millisecs();
        SetMillisecsSource([now] { return now; });
    }
    ~StillClock() { SetMillisecsSource(nullptr); }
};

struct View {
    const char* name;
    float radii, height;
};
constexpr View kViews[] = {
    {"the start distance", 4, 0.04f}, {"close to the star", 0.2f, 0.04f}, {"far", 40, 0.5f}};

// The backdrop handed over early, the cull tried again on moved flares only, only touched pages
// sent, the orbit rings from one array: the frame is the frame without them, pixel for pixel,
// while flares respawn from frame to frame.
TEST_F(SceneGL, TheRenderShortcutsLeaveEveryPixelAsItIs) {
    const StillClock still;
    StackLayers(0);
    int solidsFirst = 0;
    for (const View& view : kViews) {
        LookFrom(view.radii, view.height);
        Render(true);
        for (int step = 0; step < 3; ++step) {
            for (int update = 0; update < 8; ++update) UpdateStarFlares(0, 0);
            const auto quick = Render(true);
            solidsFirst += LastRenderCounts().solids_first;
            TouchAllFlares();
            RenderShortcuts(0);
            const auto whole = Render(true);
            RenderShortcuts(1);
            const Difference d = Compare(*quick, *whole);
            EXPECT_EQ(d.pixels, 0) << view.name << ", step " << step;
        }
    }
    // Close to the star the body went before the backdrop, behind the stencil test.
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    std::printf("  stencil bits %d; opaque surfaces first in %d frames\n", stencil, solidsFirst);
    if (stencil > 0) {
        EXPECT_EQ(solidsFirst, 3);
    }
    StackLayers(1);
}

// The two additive bands go in one pass: no channel differs by more than 1.
TEST_F(SceneGL, TheStackedBandsDifferByAtMostOneInAChannel) {
    const StillClock still;
    for (const View& view : kViews) {
        LookFrom(view.radii, view.height);
        StackLayers(0);
        const auto apart = Render(true);
        StackLayers(1);
        const auto stacked = Render(true);
        EXPECT_EQ(LastRenderCounts().stacked_layers, 2) << view.name;
        const Difference d = Compare(*apart, *stacked);
        EXPECT_LE(d.largest, 1) << view.name;
        std::printf("  %s: %d of %d pixels differ, by at most %d\n", view.name, d.pixels,
                    kWidth * kHeight, d.largest);
        RecordProperty(std::string("pixels differing ") + view.name, d.pixels);
    }
}

}  // namespace
