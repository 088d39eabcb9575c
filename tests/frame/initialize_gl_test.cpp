// Initialize in the started viewer: the window as it first opens and the display flags it
// registers.
#include <string>
#include <utility>
#include <vector>

#include "viewer_start.h"

namespace {

using Initialize = ViewerStarted;

// Before the desktop size: an 800 x 450 client area, black, and the engine at the start
// settings (depth 32, mode 2, the rate of 60 from ScreenHertz).
TEST_F(Initialize, TheWindowFirstOpensBlackWithTheEngineAtTheStartSettings) {
    const StartUpRecord& first = StartUpRecorded();
    EXPECT_EQ(first.windowWidth, 800);
    EXPECT_EQ(first.windowHeight, 450);
    EXPECT_EQ(first.engineWidth, 800);
    EXPECT_EQ(first.engineHeight, 450);
    EXPECT_EQ(first.engineDepth, 32);
    EXPECT_EQ(first.engineMode, 2);
    EXPECT_EQ(first.engineRate, 60);
    EXPECT_EQ(first.shownCentre, 0x000000u);
}

TEST_F(Initialize, FourteenFlagsFollowTheRegistryObjectWithTheirStartValues) {
    const std::vector<std::pair<std::string, int>> flags = {
        {"", 0},
        {"VSYNC", 0},
        {"DELAY", 0},
        {"BLUR", 1},
        {"WIREFRAME", 0},
        {"GUI", 0},
        {"FONT", 0},
        {"FPS", 1},
        {"TEST", 1},
        {"ORBITS", 1},
        {"MILKYWAY", 1},
        {"MILKYWAY_PANORAMA", 1},
        {"MILKYWAY_STARDETAIL", 1},
        {"MILKYWAY_DETAIL", 1},
        {"MILKYWAY_FIXSTARS", 1},
    };
    EXPECT_EQ(StartUpRecorded().flags, flags);
}

}  // namespace
