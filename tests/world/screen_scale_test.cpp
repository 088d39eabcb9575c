// The UI scale at each screen width the viewer takes, and the font sizes it gives.
#include <gtest/gtest.h>

#include <array>

#include "world/media.h"
#include "world/screen.h"
#include "world/screen_size.h"

namespace {

class ScreenScale : public ::testing::Test {
  protected:
    void TearDown() override {
        SetScreenSize(800, 450, 32, 2);
        UIScale = 0.0f;
    }
};

TEST_F(ScreenScale, IsTheWidthOver2560AndScalesTheFontsTruncated) {
    struct Case {
        int width;
        float scale;
        // MICRO 64, SMALL 96, LARGE 768, SYSTEM 256 and FPS 56 nominal pixels.
        std::array<int, 5> fonts;
    };
    // The start width, the four presets and a desktop as wide as the nominal sizes.
    const Case cases[] = {
        {800, 0.3125f, {20, 30, 240, 80, 17}}, {1024, 0.4f, {25, 38, 307, 102, 22}},
        {1280, 0.5f, {32, 48, 384, 128, 28}},  {1366, 0.53359375f, {34, 51, 409, 136, 29}},
        {1920, 0.75f, {48, 72, 576, 192, 42}}, {2560, 1.0f, {64, 96, 768, 256, 56}},
    };
    for (const Case& c : cases) {
        SetScreenSize(c.width, 450, 32, 2);
        EXPECT_EQ(UpdateUIScale(), 0);
        EXPECT_EQ(UIScale, c.scale) << c.width;
        EXPECT_EQ((std::array{ScaledFontSize(64), ScaledFontSize(96), ScaledFontSize(768),
                              ScaledFontSize(256), ScaledFontSize(56)}),
                  c.fonts)
            << c.width;
    }
}

}  // namespace
