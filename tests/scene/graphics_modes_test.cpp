// The list of graphics modes from modes given: what is kept, in which order, and the desktop's.
#include "scene/graphics_modes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GraphicsModes : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        GraphicsModeNames.fill("");
        DesktopModeWidth = DesktopModeHeight = 0;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const std::string& name : GraphicsModeNames)
            if (!name.empty()) names.push_back(name);
        return names;
    }
};

using NameList = std::vector<std::string>;

TEST_F(GraphicsModes, DepthAndRefreshGiveOneEntryAndLowModesAreSkipped) {
    const std::vector<GraphicsMode> modes = {
        {1280, 720, 32, 60}, {1280, 720, 32, 75}, {1024, 768, 32, 60}, {800, 600, 32, 60}};
    EXPECT_EQ(BuildGraphicsModeList(modes, 1920, 1080), 0);
    EXPECT_EQ(Names(), (NameList{"1280x720", "1024x768"}));
    EXPECT_EQ(GraphicsModeNames[0], "1280x720");
    EXPECT_EQ(GraphicsModeNames[1], "1024x768");
    EXPECT_EQ(DesktopModeWidth, 0) << "no mode is the desktop's";
    EXPECT_EQ(DesktopModeHeight, 0);
}

TEST_F(GraphicsModes, OnlyTheHeightDecidesAndSevenHundredTwentyLinesAreEnough) {
    BuildGraphicsModeList({{1280, 719, 32, 60},
                           {640, 720, 16, 60},
                           {4000, 3000, 32, 60},
                           {720, 1280, 32, 60},
                           {1280, 719, 24, 75}},
                          0, 0);
    EXPECT_EQ(Names(), (NameList{"640x720", "4000x3000", "720x1280"}));
}

TEST_F(GraphicsModes, TheDesktopModeMatchesInWidthAndHeightAmongTheModesKept) {
    // The same width or height alone is not the desktop.
    BuildGraphicsModeList({{1600, 900, 32, 60}, {1366, 768, 32, 60}, {1366, 800, 32, 60}}, 1366,
                          900);
    EXPECT_EQ(DesktopModeWidth, 0);
    EXPECT_EQ(DesktopModeHeight, 0);
    BuildGraphicsModeList({{1600, 900, 32, 60}, {1366, 768, 32, 60}, {1366, 800, 32, 60}}, 1366,
                          768);
    EXPECT_EQ(DesktopModeWidth, 1366);
    EXPECT_EQ(DesktopModeHeight, 768);
    // A desktop of fewer than 720 lines is skipped like any mode and not taken.
    Reset();
    BuildGraphicsModeList({{800, 600, 32, 60}, {1280, 720, 32, 60}}, 800, 600);
    EXPECT_EQ(DesktopModeWidth, 0);
    EXPECT_EQ(DesktopModeHeight, 0);
    EXPECT_EQ(Names(), NameList{"1280x720"});
}

TEST_F(GraphicsModes, EveryCallCountsFromTheFirstEntryAgain) {
    BuildGraphicsModeList({{1280, 720, 32, 60}, {1024, 768, 32, 60}, {1920, 1080, 32, 60}}, 0, 0);
    // Only the names this call stored count as stored: the earlier 1280x720 at index 0 is
    // overwritten, the later entries it left are not looked at.
    BuildGraphicsModeList({{1920, 1080, 32, 60}, {1024, 768, 32, 60}, {1920, 1080, 32, 75}}, 0, 0);
    EXPECT_EQ(GraphicsModeNames[0], "1920x1080");
    EXPECT_EQ(GraphicsModeNames[1], "1024x768");
    EXPECT_EQ(GraphicsModeNames[2], "1920x1080") << "left from the first call";
    EXPECT_EQ(GraphicsModeNames[3], "");
}

TEST_F(GraphicsModes, TheListStopsAtItsNineHundredNinetyNinthEntry) {
    std::vector<GraphicsMode> modes;
    for (int height = 720; height < 720 + 1200; ++height) modes.push_back({1000, height, 32, 60});
    // The desktop's mode is the thousandth that qualifies: one past the list's end.
    BuildGraphicsModeList(modes, 1000, 720 + 999);
    ASSERT_EQ(GraphicsModeNames.size(), 999u);
    EXPECT_EQ(GraphicsModeNames[0], "1000x720");
    EXPECT_EQ(GraphicsModeNames[998], "1000x1718");
    EXPECT_EQ(DesktopModeWidth, 0) << "the desktop's mode comes after the list is full";
}

}  // namespace
