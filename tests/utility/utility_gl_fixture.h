// GL tests of the utility library: one borderless window with a canvas for the whole suite, its
// graphics current with the 2D set-up, the kit bound to it, an empty world.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics2d/pixels.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/kit/gl_garbage.h"
#include "platform/kit/kit_test_support.h"
#include "platform/kit/render.h"

class UtilityGLTest : public ::testing::Test {
  protected:
    static constexpr const char* kTitle = "QuorvastUtilityTest";
    static constexpr int kWidth = 320, kHeight = 200;

    static void SetUpTestSuite() {
        window_ = CreateWindow(kTitle, 60, 40, kWidth, kHeight, nullptr, WINDOW_CLIENTCOORDS);
        canvas_ = CreateCanvas(0, 0, kWidth, kHeight, window_, 0);
        SetGraphics(canvas_->CanvasGraphics());
        ready_ = TGlobal::GraphicsInit();
        TGlobal::Width = kWidth;
        TGlobal::Height = kHeight;
        PumpFor(50);
    }
    static void TearDownTestSuite() {
        ClearKitWorld();
        RenderWorld();  // deletes the GL names handed back while the context lives
        SetGraphics(nullptr);
        canvas_.reset();
        window_.reset();
        PumpFor(20);
    }
    void SetUp() override {
        ASSERT_TRUE(ready_) << "no GL (run under xvfb-run)";
        SetGraphics(canvas_->CanvasGraphics());  // the 2D set-up again after a render
        ClearKitWorld();
        StartDrawing(SOLIDBLEND);
    }
    void TearDown() override { ClearKitWorld(); }

    static inline std::shared_ptr<TGadget> window_;
    static inline std::shared_ptr<TGadget> canvas_;
    static inline bool ready_ = false;
};
