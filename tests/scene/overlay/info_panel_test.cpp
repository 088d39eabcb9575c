#include <gtest/gtest.h>

#include "base/frame_statistics.h"
#include "platform/core/text.h"
#include "scene/overlay/hud.h"
#include "scene/overlay/info_lines.h"
#include "scene/star_display.h"
#include "viewer_media.h"
#include "world/camera.h"
#include "world/screen.h"
#include "world/screen_size.h"

namespace {

class InfoPanelText : public WithViewerMedia {
  protected:
    void SetUp() override {
        WithViewerMedia::SetUp();
        SetScreenSize(1920, 1080, 32, 2);
        UIScale = 0.75f;
        OnOffText = {"off", "on"};
        // One byte short of 6 MB, and the media size below one byte short of 3 MB: the expected
        // 5,0MB and 2,0MB show that whole megabytes are cut, not rounded.
        stats.memory = 5 * 1048576 + 1048575;
        stats.looptime = 16;
        TMedia::TotalBytes = 3 * 1048576 - 1;
        TTime::TotalTime = 1250;
        camera.Zoom = 9.0f;
        camera.CurrentSpeed = 0.5f;
        camera.X = -250.0f;
        camera.Y = 125.0f;
        camera.Z = 1234.56f;
        // The panel shows the two alphas divided by 255: 255 gives 1.0 and -16 gives -0.0627451,
        // so a negative value is not clamped.
        StarR = 255, StarG = 128, StarB = 4, StarA1 = 255, StarA2 = -16;
        StarRadius = 1.0f;
        Flags->Set("VSYNC", 1);
        TInfo::InfoList.clear();
    }
    void TearDown() override {
        SetScreenSize(800, 450, 32, 2);
        UIScale = 0.0f;
        StarR = StarG = StarB = StarA1 = StarA2 = 0;
        TTime::TotalTime = 0;
        TInfo::InfoList.clear();
        InfoPanel.reset();
        FrameStats.reset();
        MainCam.reset();
        WithViewerMedia::TearDown();
    }
    TFPS stats;
    TCam camera;
};

TEST_F(InfoPanelText, TwelveLabelledLinesOfFigures) {
    const std::vector<std::string> expected = {
        "Resolution......: 1920x1080",
        "Memory Usage....: 5,0MB",
        "Media Size......: 2,0MB",
        "Initialization..: 1250ms",
        "Loop TIME.......: 16ms",
        "VSYNC...........: on",
        "Wireframe.......: off",
        "Camera Zoom.....: 9",
        "Current Speed...: 50,0%",
        "Camera X|Y|Z....: -250,0 | 125,0 | 1.234,5",
        "R/G/B/A1/A2.....: 255,128,4 | 1.00000000,-0.0627451017",
        "1.00000000",
    };
    const auto lines = InfoPanelLines(stats, camera);
    EXPECT_EQ(lines, expected);
    // The last line is left out because it is a bare figure without a label.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].find(": "), 16u) << "every label is 18 characters: " << lines[i];
}

// Sizes in whole MiB of 1,048,576 bytes, truncated.
TEST_F(InfoPanelText, SizesCountWholeMebibytesFromTheirFirstByte) {
    struct Case {
        int bytes;
        const char* text;
    };
    for (const Case c : {Case{1048575, "0,0MB"}, Case{1048576, "1,0MB"}, Case{6 * 1048576, "6,0MB"},
                         Case{2047 * 1048576, "2.047,0MB"}}) {
        stats.memory = c.bytes;
        TMedia::TotalBytes = c.bytes;
        const auto lines = InfoPanelLines(stats, camera);
        EXPECT_EQ(lines[1], std::string("Memory Usage....: ") + c.text);
        EXPECT_EQ(lines[2], std::string("Media Size......: ") + c.text);
    }
}

TEST_F(InfoPanelText, TheFontFlagAddsFourLinesOfGlyphs) {
    Flags->Set("FONT", 1);
    const auto lines = InfoPanelLines(stats, camera);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[12], "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(lines[13], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(lines[14], "0123456789ÄäÖöÜüß!\"$%&/()=");
    EXPECT_EQ(lines[15], "`´*+'#,;.:-_<>²³@€|");
    // Counted in 16-bit units, since the umlauts take two bytes each in UTF-8: 10 digits, 7
    // letters and 9 signs.
    EXPECT_EQ(ToUtf16(lines[14]).size(), 26u);
    EXPECT_EQ(ToUtf16(lines[15]).size(), 19u);
}

TEST_F(InfoPanelText, ThePanelSetsTheManagersStyleAndEmptiesTheList) {
    // DrawInfoPanel takes no arguments, so the panel, statistics and camera are set up as globals
    // here instead of using the fixture's own.
    InfoPanel = TInfo::New();
    FrameStats = std::make_shared<TFPS>();
    MainCam = std::make_shared<TCam>();
    struct Case {
        float scale;
        int step, offset;
    };
    // The step: the SMALL font's 30 pixels and 8 more, scaled.
    for (const Case c : {Case{0.75f, 28, 2}, Case{0.3125f, 11, 1}, Case{0.25f, 9, 1}}) {
        // The product is cut to a whole number: 38 * 0.75 = 28.5 gives 28, and 38 * 0.3125 =
        // 11.875 gives 11.
        UIScale = c.scale;
        DrawInfoPanel();
        EXPECT_EQ(InfoPanel->Scale, c.step) << c.scale;
        EXPECT_EQ(InfoPanel->offset, c.offset) << c.scale;
        EXPECT_EQ(InfoPanel->shadow, 1);
        EXPECT_EQ(InfoPanel->rgb, (std::array<int, 3>{0, 255, 0}));
        EXPECT_EQ(InfoPanel->sha, (std::array<int, 3>{0, 0, 0}));
        EXPECT_TRUE(TInfo::InfoList.empty());
    }
}

// The panel needs its manager, the frame statistics and the camera; without any one of them it
// queues and draws nothing.
TEST_F(InfoPanelText, WithoutTheManagerTheStatisticsOrTheCameraNothingIsQueued) {
    for (int missing = 0; missing < 3; ++missing) {
        TInfo::InfoList.clear();
        InfoPanel = missing == 0 ? nullptr : TInfo::New();
        FrameStats = missing == 1 ? nullptr : std::make_shared<TFPS>();
        MainCam = missing == 2 ? nullptr : std::make_shared<TCam>();
        const std::size_t listed = TInfo::InfoList.size();
        EXPECT_EQ(DrawInfoPanel(), 0);
        EXPECT_EQ(TInfo::InfoList.size(), listed) << missing;
    }
}

}  // namespace
