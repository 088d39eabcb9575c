// The viewer as a user sees it: the star against the galaxy after start, the keys and buttons
// that change the system, and the backdrop's flags. Screenshots through the viewer's own key.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "support/viewer_process.h"

using namespace std::chrono_literals;

namespace {

int Brightness(int argb) {
    return ((argb >> 16) & 255) + ((argb >> 8) & 255) + (argb & 255);
}

struct Region {
    int x, y, width, height;
};

double Mean(const TPixmap& shot, const Region& r) {
    double sum = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) sum += Brightness(shot.ReadPixel(x, y));
    return sum / (r.width * r.height);
}

// Mean brightness of the pixels on a circle about the screen's centre.
double RingMean(const TPixmap& shot, double radius) {
    constexpr int kPoints = 360;
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2 * M_PI * i / kPoints;
        const int x = 960 + static_cast<int>(std::lround(radius * std::cos(angle)));
        const int y = 540 + static_cast<int>(std::lround(radius * std::sin(angle)));
        sum += Brightness(shot.ReadPixel(x, y));
    }
    return sum / kPoints;
}

// The star's body is full-bright and tinted with twice the colour of its spectral type; its two
// detail layers (each modulate x2 of a texture of mean grey 128) leave that tint on average, and
// the glows only add to it. The coolest type, "M" (64, 16, 0), gives the dimmest body: 2 x 80 =
// 160, against 670 for "B" (80, 128, 255: 160, 255 clamped, 255). Half of it allows for the
// granules' dark lanes.
constexpr int kCoolestBody = 2 * (64 + 16 + 0);
constexpr double kStarBright = kCoolestBody / 2.0;

// The camera starts at (-250, 125, 250), 375 from the star, facing it at zoom 1 (a focal length
// of half the screen's width, 960 pixels). A sphere of radius r there has an outline of
// 960 r / sqrt(375^2 - r^2) pixels about the centre: 265.6 for r = 100. Every giant that Space
// can find (display radius at most about 290, so the camera stays outside it) covers the ring a
// little inside that.
constexpr double kGiantOutline = 960 * 100 / 361.4167;  // sqrt(375^2 - 100^2) = 361.4167
constexpr double kGiantRing = 0.85 * kGiantOutline;
// On a star that covers the ring, the ring shows the same body as the centre, with no limb
// darkening; only the glows add more at the centre. They fade with the camera's distance from
// the surface, d / (10 r) squared, twice: 2 x 0.275^2 = 0.151 of the first glow (twice the tint)
// and of the second (the tint) at r = 100, so the centre is at most 1 + 0.151 x 1.5 = 1.23 times
// the body and the ring at least 0.81 of the centre. A star that does not reach the ring leaves
// it to the sky, its glows and its limb: below half of the centre.
constexpr double kCoveredShare = 2.0 / 3;
constexpr Region kCentre{950, 530, 21, 21};

bool CoversTheRing(const TPixmap& shot) {
    const double ring = RingMean(shot, kGiantRing);
    return ring > kStarBright && ring > kCoveredShare * Mean(shot, kCentre);
}

// The sky at the left edge of the screen, away from the star's glow, left of the star text.
constexpr Region kSky{0, 0, 200, 1080};
// Around the star at the screen's centre, and the dark corner far from it (the first system is
// drawn from the clock: a large star's glow can fill the space right under it).
constexpr Region kStar{860, 440, 200, 200};
constexpr Region kCorner{0, 880, 200, 200};
// The band of the galaxy above the star.
constexpr Region kGalaxy{0, 0, 1920, 300};

class SceneViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        viewer_ = std::make_unique<ViewerProcess>(dir_.Path());
        ASSERT_TRUE(viewer_->WaitForLog("Set Resolution to 1920x1080", kStartPatience))
            << viewer_->Log();
        // The first frame at the screen's size, and a second of the star's animation after it.
        ASSERT_TRUE(Eventually([&] {
            const auto shot = Shot();
            return shot && shot->Width() == 1920;
        }));
        std::this_thread::sleep_for(1s);
    }
    void TearDown() override {
        viewer_->Key("Escape");
        EXPECT_EQ(viewer_->WaitForExit(), 0);
    }

    // A screenshot by the keypad-minus key, read back.
    std::shared_ptr<TPixmap> Shot() {
        const std::filesystem::path shot = viewer_->Screenshot();
        if (shot.empty()) return nullptr;
        if (const char* keep = std::getenv("QUORVAST_SCENE_SHOTS"))
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return LoadPixmap(shot.string());
    }

    // Presses the key, then takes screenshots until one shows the change looked for: a frame
    // follows the key when the viewer gets to it, later on a busy machine.
    std::shared_ptr<TPixmap> After(const std::string& key,
                                   const std::function<bool(const TPixmap&)>& changed) {
        viewer_->Key(key);
        std::shared_ptr<TPixmap> shot;
        Eventually([&] {
            shot = Shot();
            return !shot || changed(*shot);
        });
        return shot;
    }

    ViewerDir dir_;
    std::unique_ptr<ViewerProcess> viewer_;
};

TEST_F(SceneViewer, TheStarGlowsAgainstTheGalaxyAndSpaceFindsAGiant) {
    auto start = Shot();
    ASSERT_TRUE(start);
    ASSERT_EQ(start->Width(), 1920);
    // The first system is drawn from the clock: any spectral type and size. A small star's centre
    // is its glows on top of the body, a large one's the body with faded glows.
    const int centre = Brightness(start->ReadPixel(960, 540));
    EXPECT_GT(centre, kStarBright) << "the star at the centre";
    EXPECT_GT(centre, 2 * Mean(*start, kCorner)) << "brighter than the space far from it";
    EXPECT_GT(Mean(*start, kGalaxy), 40) << "the galaxy behind it";
    // From a star that leaves the ring to the sky: the first system is drawn from the clock, at
    // times a giant that covers it already. The left button draws the next system until one does
    // not; the second screenshot after a click shows a frame drawn after it.
    viewer_->MoveMouse(960, 540);
    ASSERT_TRUE(Eventually([&] {
        if (!CoversTheRing(*start)) return true;
        viewer_->Click(1);
        auto now = Shot();
        if (now) now = Shot();
        if (now) start = now;
        return false;
    })) << RingMean(*start, kGiantRing)
        << " on a centre of " << Mean(*start, kCentre);
    // Space draws giants until one of display radius above 100, which can take seconds; the
    // screen shows it once the search is over. Its body then covers the ring as brightly as the
    // centre, which a star of display radius below 85 (outline 223 pixels) does not.
    // The viewer takes no screenshot while it searches: a missing one is waited for again.
    viewer_->Key("space");
    std::shared_ptr<TPixmap> giant;
    Eventually(
        [&] {
            if (auto now = Shot()) giant = now;
            return giant && CoversTheRing(*giant);
        },
        3 * kPatience);
    ASSERT_TRUE(giant);
    const double ring = RingMean(*giant, kGiantRing);
    EXPECT_GT(ring, kStarBright) << "a star of display radius above 100 covers the ring at "
                                 << kGiantRing << " pixels";
    EXPECT_GT(ring, kCoveredShare * Mean(*giant, kCentre))
        << "the ring as bright as the star's centre; before Space the ring had "
        << RingMean(*start, kGiantRing) << " on a centre of " << Mean(*start, kCentre);
}

TEST_F(SceneViewer, EachBackdropKeyChangesThePicture) {
    auto base = Shot();
    ASSERT_TRUE(base);
    const double sky = Mean(*base, kSky);
    // What the sky shows but the backdrop: its four layers hidden by their own keys, F2 to F5.
    // A large star's glow reaches the edge, and so do the orbits: the screenshot follows the log
    // line of the last switch, and so a frame drawn after it.
    const std::vector<std::string> layers{"F2", "F3", "F4", "F5"};
    const auto switchLayers = [&](int value) {
        for (const std::string& key : layers) viewer_->Key(key);
        for (const char* flag :
             {"MILKYWAY_PANORAMA", "MILKYWAY_STARDETAIL", "MILKYWAY_DETAIL", "MILKYWAY_FIXSTARS"})
            if (!viewer_->WaitForLog(
                    "Flag " + std::string(flag) + " switched to " + std::to_string(value),
                    kPatience))
                return false;
        return true;
    };
    ASSERT_TRUE(switchLayers(0)) << viewer_->Log();
    const auto bare = Shot();
    ASSERT_TRUE(bare);
    const double rest = Mean(*bare, kSky);
    // Each line once so far: the keys below switch them again, to be looked for on the screen.
    ASSERT_TRUE(switchLayers(1)) << viewer_->Log();
    for (const char* key : {"F1", "F2", "F3", "F4", "F5"}) {
        // F1: the backdrop goes, what is left is the rest, within a twentieth of the backdrop.
        const bool whole = std::string(key) == "F1";
        const auto gone = [&](double now) { return now - rest < (sky - rest) / 20; };
        auto changed = After(key, [&](const TPixmap& shot) {
            const double now = Mean(shot, kSky);
            return std::fabs(now - sky) > 0.2 && (!whole || gone(now));
        });
        ASSERT_TRUE(changed) << key;
        EXPECT_GT(std::fabs(Mean(*changed, kSky) - sky), 0.2) << key;
        if (whole) {
            EXPECT_LT(Mean(*changed, kSky) - rest, (sky - rest) / 20)
                << "no backdrop: " << sky << " with it, " << rest << " without its layers";
        }
        // Back on: the next key's picture is looked for until it shows, whatever this one did.
        viewer_->Key(key);
        std::this_thread::sleep_for(500ms);
    }
}

// Each button draws a new system: over three of them the star changes beyond the flares' noise.
TEST_F(SceneViewer, TheMouseButtonsStepBetweenSystems) {
    viewer_->MoveMouse(960, 540);
    std::this_thread::sleep_for(300ms);
    auto first = Shot();
    auto again = Shot();
    ASSERT_TRUE(first && again);
    const double noise = std::fabs(Mean(*first, kStar) - Mean(*again, kStar));
    for (int button : {1, 3}) {
        double largest = 0;
        for (int i = 0; i < 3 && !(largest > 3 * noise + 1); ++i) {
            // A new system need not show a different star at the centre: no change to wait for.
            viewer_->Click(button);
            std::this_thread::sleep_for(500ms);
            auto next = Shot();
            ASSERT_TRUE(next);
            largest = std::max(largest, std::fabs(Mean(*next, kStar) - Mean(*first, kStar)));
        }
        EXPECT_GT(largest, 3 * noise + 1) << "button " << button;
    }
    EXPECT_TRUE(viewer_->Running());
}

}  // namespace
