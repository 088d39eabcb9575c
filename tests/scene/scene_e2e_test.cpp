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
    const int centre = Brightness(start->ReadPixel(960, 540));
    EXPECT_GT(centre, 250) << "the star at the centre";
    EXPECT_GT(centre, 2 * Mean(*start, kCorner)) << "brighter than the space far from it";
    EXPECT_GT(Mean(*start, kGalaxy), 40) << "the galaxy behind it";
    // From a star that leaves the space around it dark for the most part: the first system is
    // drawn from the clock, at times a giant that fills it already. The left button draws the
    // next system until one does; the second screenshot after a click shows a frame drawn after
    // it.
    viewer_->MoveMouse(960, 540);
    ASSERT_TRUE(Eventually([&] {
        if (Mean(*start, kStar) < 255) return true;
        viewer_->Click(1);
        auto now = Shot();
        if (now) now = Shot();
        if (now) start = now;
        return false;
    })) << Mean(*start, kStar);
    // Space draws giants until one of display radius above 100, which can take seconds; the
    // screen shows it once the search is over.
    // The viewer takes no screenshot while it searches: a missing one is waited for again.
    viewer_->Key("space");
    double change = 0;
    Eventually(
        [&] {
            auto now = Shot();
            if (now) change = std::fabs(Mean(*now, kStar) - Mean(*start, kStar));
            return change >= 60;
        },
        3 * kPatience);
    EXPECT_GE(change, 60) << "a much larger star than one of " << Mean(*start, kStar);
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
