// SetScreenSize: every place that keeps the size gets the new one.
#include "world/screen_size.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/kit/render.h"
#include "world/camera.h"
#include "world/screen.h"

namespace {

class ScreenSize : public ::testing::Test {
  protected:
    void TearDown() override {
        MainCam.reset();
        SetScreenSize(800, 450, 32, 2);
        UIScale = 0.0f;
    }
};

TEST_F(ScreenSize, ReachesTheSettingsTheKitAndTheMainCamera) {
    MainCam = std::make_shared<TCam>();
    UIScale = 0.25f;
    SetScreenSize(1366, 768, 24, 1);
    EXPECT_EQ((std::array{ScreenWidth, ScreenHeight, ScreenDepth, ScreenMode}),
              (std::array{1366, 768, 24, 1}));
    EXPECT_EQ((std::array{TGlobal::Width, TGlobal::Height, TGlobal::Depth, TGlobal::Mode}),
              (std::array{1366, 768, 24, 1}));
    EXPECT_EQ((std::array{MainCam->width, MainCam->Height}), (std::array{1366, 768}));
    EXPECT_EQ(UIScale, 0.25f) << "the UI scale waits for UpdateUIScale";
}

TEST_F(ScreenSize, WithoutAMainCameraSetsTheRest) {
    SetScreenSize(1024, 600, 32, 2);
    EXPECT_EQ((std::array{ScreenWidth, ScreenHeight}), (std::array{1024, 600}));
    EXPECT_EQ((std::array{TGlobal::Width, TGlobal::Height}), (std::array{1024, 600}));
}

}  // namespace
