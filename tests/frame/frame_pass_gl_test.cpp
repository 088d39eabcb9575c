// The frame pass of the started viewer: the order of its steps and what each display flag
// changes in a frame, read back from the kit's entities, the clock and the pixels.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/flags.h"
#include "base/frame_statistics.h"
#include "frame/frame_pass.h"
#include "world/camera.h"

#include "frame/window.h"
#include "platform/core/hooks.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/kit/entity.h"
#include "platform/kit/render.h"
#include "platform/pixmap/pixmap.h"
#include "scene/milkyway.h"
#include "scene/orbit_rings.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "viewer_start.h"
#include "world/screen.h"

namespace {

const char* StepName(FrameStep step) {
    switch (step) {
        case FrameStep::Clear:
            return "clear";
        case FrameStep::Camera:
            return "camera";
        case FrameStep::StarDetail:
            return "star detail";
        case FrameStep::RenderWorld:
            return "render world";
        case FrameStep::Orbits:
            return "orbits";
        case FrameStep::HUD:
            return "hud";
        case FrameStep::Flip:
            return "flip";
    }
    return "?";
}

// What the program state showed when a step of the pass was reported.
struct Seen {
    std::string step;
    float uiScale;
    int lastFrameTime;
    float starDistance;
    int statisticsTime;
    int slept;
};

std::vector<Seen> seen;
std::map<FrameStep, std::shared_ptr<TPixmap>> grabs;
// Drawing of the test's own, done when the step is reported and before it is grabbed.
std::map<FrameStep, std::function<void()>> drawAt;

void Observe(const char* step) {
    seen.push_back({step, UIScale, LastFrameTime, StarDistance, FrameStats->oldlooptime,
                    ViewerClock().Slept()});
}

void StepDone(FrameStep step) {
    Observe(StepName(step));
    if (const auto draw = drawAt.find(step); draw != drawAt.end()) draw->second();
    if (grabs.count(step)) grabs[step] = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
}

TObject* FlipSeen(int, TObject* data, TObject*) {
    Observe("flip hook");
    return data;
}

int Brightness(int argb) {
    return ((argb >> 16) & 255) + ((argb >> 8) & 255) + (argb & 255);
}

// Pixels that differ between two grabs of the same size.
int Differing(const TPixmap& a, const TPixmap& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) count += a.ReadPixel(x, y) != b.ReadPixel(x, y);
    return count;
}

constexpr const char* kBackdropFlags[] = {"MILKYWAY", "MILKYWAY_PANORAMA", "MILKYWAY_STARDETAIL",
                                          "MILKYWAY_DETAIL", "MILKYWAY_FIXSTARS"};

class FramePassGL : public ViewerStarted {
  protected:
    void SetUp() override {
        // The start-up's view: the camera at rest, facing the star.
        PositionEntity(MainCam->cam, -250, 125, 250);
        PointEntity(MainCam->cam, StarBody, 0);
        MainCam->CurrentSpeed = 0;
        MainCam->MX = ScreenWidth / 2;
        MainCam->MY = ScreenHeight / 2;
        FrameStepTimer = StepDone;
        AddHook(FlipHook, FlipSeen);
        ViewerClock().Advance(100);
        Pass();  // the camera step and the flares settle; later passes in the same ms repeat it
    }
    void TearDown() override {
        FrameStepTimer = nullptr;
        RemoveHook(FlipHook, FlipSeen);
        drawAt.clear();
        for (const char* flag : {"VSYNC", "DELAY", "WIREFRAME"}) Flags->Set(flag, 0);
        for (const char* flag : kBackdropFlags) Flags->Set(flag, 1);
        Flags->Set("ORBITS", 1);
    }

    // One frame pass, grabbing the back buffer when the steps given are reported.
    static void Pass(std::initializer_list<FrameStep> grabAt = {}) {
        seen.clear();
        grabs.clear();
        for (FrameStep step : grabAt) grabs[step] = nullptr;
        EXPECT_EQ(FramePass(), 0);
    }
    static const Seen& At(const char* step) {
        for (const Seen& s : seen)
            if (s.step == step) return s;
        ADD_FAILURE() << "no step " << step;
        return seen.front();
    }
};

TEST_F(FramePassGL, TheFirstFrameMeasuresTheStartUpAndCountsOneDrop) {
    const FirstFrameRecord& first = FirstFrame();
    // Both taken from the clock before the window opened, and left alone until the first step.
    EXPECT_EQ(first.frameNowAfterStartUp, kStartUpClock);
    EXPECT_EQ(first.lastFrameTimeAfterStartUp, kStartUpClock);
    EXPECT_EQ(first.dropsBefore, 0);
    EXPECT_EQ(first.dropsAfter, 1);
    EXPECT_EQ(first.frameTime, 60);
    EXPECT_FLOAT_EQ(first.multi, 0.06f);
    EXPECT_EQ(first.lastFrameTime, kFirstFrameClock);
    EXPECT_EQ(SystemIndex, 1);
    EXPECT_EQ(CurrentSystem->SpectralType, "G");
}

TEST_F(FramePassGL, ItsStepsRunInOrderAndTheDelayComesAfterTheFlip) {
    Flags->Set("DELAY", 1);
    const int before = LastFrameTime, slept = ViewerClock().Slept();
    ViewerClock().Advance(16);
    const int now = ViewerClock().Now();
    UIScale = -1;
    StarDistance = -12345;
    FrameStats->oldlooptime = -1;
    Pass();

    std::vector<std::string> steps;
    for (const Seen& s : seen) steps.push_back(s.step);
    EXPECT_EQ(steps, (std::vector<std::string>{"clear", "camera", "star detail", "render world",
                                               "orbits", "hud", "flip hook", "flip"}));
    // The clear comes first; the UI scale and the camera step follow it, the star's distance is
    // measured after the camera step, the statistics after the orbits, the delay after the flip.
    EXPECT_EQ(At("clear").uiScale, -1);
    EXPECT_EQ(At("clear").lastFrameTime, before);
    EXPECT_EQ(At("camera").uiScale, UIScale);
    EXPECT_EQ(UIScale, 0.75f) << "at the desktop's width";
    EXPECT_EQ(At("camera").lastFrameTime, now);
    EXPECT_EQ(At("camera").starDistance, -12345);
    EXPECT_FLOAT_EQ(At("star detail").starDistance,
                    EntityDistance(MainCam->cam, StarBody) - StarRadius);
    EXPECT_EQ(At("orbits").statisticsTime, -1);
    EXPECT_EQ(At("hud").statisticsTime, now);
    EXPECT_EQ(At("flip").slept, slept);
    EXPECT_EQ(ViewerClock().Slept(), slept + 1);
}

TEST_F(FramePassGL, TheDelayFlagSleepsOneMillisecondAfterEachFrame) {
    for (const int delay : {0, 1, 0}) {
        Flags->Set("DELAY", delay);
        const int slept = ViewerClock().Slept(), now = ViewerClock().Now();
        Pass();
        EXPECT_EQ(ViewerClock().Slept() - slept, delay);
        EXPECT_EQ(ViewerClock().Now() - now, delay) << "the clock moves on by the sleep";
    }
}

// Xvfb cannot switch the swap interval, so the test reads what the flip asked for.
TEST_F(FramePassGL, TheVsyncFlagChoosesTheSwapIntervalOfTheFlip) {
    for (const int vsync : {1, 0, 1, 0}) {
        Flags->Set("VSYNC", vsync);
        Pass();
        EXPECT_EQ(Canvas->CanvasGraphics()->SwapInterval(), vsync);
        EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                                [](const Seen& s) { return s.step == "flip hook"; }),
                  1)
            << "one flip either way";
    }
}

TEST_F(FramePassGL, EachBackdropFlagHidesItsLayerInTheNextFrame) {
    const TEntity* layers[] = {Milkyway->Pivot.get(), Milkyway->Panorama.get(),
                               Milkyway->StarDetail.get(), Milkyway->Detail.get(),
                               Milkyway->StarSphere.get()};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kBackdropFlags[i]);
        Flags->Set(kBackdropFlags[i], 0);
        Pass();
        for (int j = 0; j < 5; ++j) EXPECT_EQ(layers[j]->Hidden(), i == j) << kBackdropFlags[j];
        Flags->Set(kBackdropFlags[i], 1);
        Pass();
        for (const TEntity* layer : layers) EXPECT_FALSE(layer->Hidden());
    }
}

TEST_F(FramePassGL, WithoutTheBackdropTheSkyIsDark) {
    // The mean brightness of a corner of the screen, far from the star.
    const auto sky = [] {
        const TPixmap& shot = *grabs[FrameStep::RenderWorld];
        double sum = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) sum += Brightness(shot.ReadPixel(x, y));
        return sum / (200 * 300);
    };
    Pass({FrameStep::RenderWorld});
    const double lit = sky();
    Flags->Set("MILKYWAY", 0);
    Pass({FrameStep::RenderWorld});
    const double dark = sky();
    EXPECT_GT(lit, 6);
    EXPECT_LT(dark, lit / 3);
}

TEST_F(FramePassGL, TheWireframeFlagSetsTheKitsStateEveryFrame) {
    Pass({FrameStep::RenderWorld});
    const auto filled = grabs[FrameStep::RenderWorld];
    Flags->Set("WIREFRAME", 1);
    Pass({FrameStep::RenderWorld});
    const auto lines = grabs[FrameStep::RenderWorld];
    EXPECT_GT(Differing(*filled, *lines), filled->Width() * filled->Height() / 50);
    // Switched on by hand, wireframe lasts only until the next frame reads the flag.
    Flags->Set("WIREFRAME", 0);
    Wireframe(1);
    Pass({FrameStep::RenderWorld});
    EXPECT_EQ(Differing(*filled, *grabs[FrameStep::RenderWorld]), 0);
}

// The rings are drawn over the rendered world, blue, with the factor of the distance that the
// frame has just measured as their alpha and scale.
TEST_F(FramePassGL, TheOrbitsFlagDrawsTheRingsOverTheWorld) {
    Flags->Set("ORBITS", 0);
    Pass({FrameStep::RenderWorld, FrameStep::Orbits});
    EXPECT_EQ(Differing(*grabs[FrameStep::RenderWorld], *grabs[FrameStep::Orbits]), 0);

    drawAt[FrameStep::RenderWorld] = [] {
        const float v = OrbitRingAlpha(StarDistance);
        DrawOrbitRings(0, 128, 255, v, v);
    };
    Pass({FrameStep::Orbits});
    const auto expected = grabs[FrameStep::Orbits];
    drawAt.clear();

    Flags->Set("ORBITS", 1);
    Pass({FrameStep::RenderWorld, FrameStep::Orbits});
    const TPixmap& world = *grabs[FrameStep::RenderWorld];
    const TPixmap& rings = *grabs[FrameStep::Orbits];
    EXPECT_EQ(Differing(rings, *expected), 0);
    int bluer = 0;
    for (int y = 0; y < world.Height(); ++y)
        for (int x = 0; x < world.Width(); ++x)
            bluer += (rings.ReadPixel(x, y) & 255) > (world.ReadPixel(x, y) & 255) + 20;
    EXPECT_GT(bluer, 2000);
    EXPECT_EQ(OrbitRingAlpha(StarDistance), 0.33f) << "the start view is near the star";
}

}  // namespace
