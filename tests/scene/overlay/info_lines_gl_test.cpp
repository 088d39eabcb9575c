// The info lines drawn under a real GL context: each line where the manager's style puts it,
// pixel for pixel as the same texts drawn one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay_canvas.h"
#include "scene/overlay/info_lines.h"

namespace {

struct TTextAt {
    std::string text;
    int x, y;
    std::array<int, 3> colour;
};

class InfoLinesOnScreen : public OverlayCanvas {
  protected:
    void SetUp() override {
        OverlayCanvas::SetUp();
        TInfo::InfoList.clear();
        manager = TInfo::New();
    }
    void TearDown() override {
        TInfo::InfoList.clear();
        manager.reset();
        OverlayCanvas::TearDown();
    }

    // The overlay in the SMALL font, unscaled, as the caller of Update sets it up.
    std::shared_ptr<TPixmap> Overlay(const std::function<void()>& draw) {
        return Reference("SMALL", draw, 1.0f);
    }
    std::shared_ptr<TPixmap> Texts(const std::vector<TTextAt>& texts) {
        return Overlay([&] {
            for (const TTextAt& t : texts) {
                SetDrawColor(t.colour[0], t.colour[1], t.colour[2], 1.0f);
                DrawText(t.text, static_cast<float>(t.x), static_cast<float>(t.y));
            }
        });
    }

    std::shared_ptr<TInfo> manager;
};

constexpr std::array<int, 3> kText{40, 255, 90}, kShade{250, 30, 120};

TEST_P(InfoLinesOnScreen, EachLineComesTheStepAndItsOwnOffsetBelowTheLastOneWithText) {
    manager->Scale = 20;
    manager->rgb = kText;
    manager->sha = kShade;
    manager->Add("first", 0);
    manager->Add("", 7);  // neither drawn nor stepped over
    manager->Add("second", 5);
    manager->Add("third", 0);
    const auto lines = Overlay([&] { EXPECT_EQ(manager->Update(), 0); });
    EXPECT_TRUE(SamePixels(
        *lines,
        *Texts({{"first", 0, 0, kText}, {"second", 0, 25, kText}, {"third", 0, 45, kText}})));
    EXPECT_FALSE(SamePixels(*lines, *Texts({})));
}

TEST_P(InfoLinesOnScreen, AShadowGoesFirstTheOffsetRightAndDownInItsOwnColour) {
    manager->Scale = 30;
    manager->rgb = kText;
    manager->sha = kShade;
    manager->shadow = 1;
    manager->offset = 2;
    manager->Add("first", 3);
    manager->Add("second", 0);
    const auto lines = Overlay([&] { manager->Update(); });
    EXPECT_TRUE(SamePixels(*lines, *Texts({{"first", 2, 5, kShade},
                                           {"first", 0, 3, kText},
                                           {"second", 2, 35, kShade},
                                           {"second", 0, 33, kText}})));
}

INSTANTIATE_TEST_SUITE_P(Screens, InfoLinesOnScreen, ::testing::Values(TScreenSize{800, 450}));

}  // namespace
