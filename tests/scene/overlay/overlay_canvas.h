// GL tests of the overlay: a borderless window of the screen size with its canvas current, the
// kit ready on it, a camera clearing to grey, and the viewer's media (viewer_media.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/graphics2d/image_font.h"
#include "platform/gui/application.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/kit/camera.h"
#include "platform/kit/entity.h"
#include "platform/kit/render.h"
#include "platform/kit/texture.h"
#include "platform/pixmap/pixmap.h"
#include "scene/overlay/hud.h"
#include "scene/overlay/overlay_state.h"
#include "support/pixel_box.h"
#include "viewer_media.h"
#include "world/screen.h"
#include "world/screen_size.h"

struct TScreenSize {
    int width, height;
};

using TPixelBox = PixelBox;

inline int Channel(int argb, int shift) {
    return (argb >> shift) & 255;
}

inline bool SamePixels(const TPixmap& a, const TPixmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(
               a.PixelPtr(), b.PixelPtr(),
               static_cast<std::size_t>(a.Pitch()) * static_cast<std::size_t>(a.Height())) == 0;
}

class OverlayCanvas : public WithViewerMedia, public ::testing::WithParamInterface<TScreenSize> {
  protected:
    static constexpr int kGrey = 60;

    void SetUp() override {
        WithViewerMedia::SetUp();
        const TScreenSize size = GetParam();
        window = CreateWindow("QuorvastOverlayTest", 0, 0, size.width, size.height, nullptr,
                              WINDOW_CLIENTCOORDS);
        canvas = CreateCanvas(0, 0, size.width, size.height, window, 0);
        SetGraphics(canvas->CanvasGraphics());
        ASSERT_TRUE(TGlobal::GraphicsInit()) << "no GL (run under xvfb-run)";
        SetScreenSize(size.width, size.height, 32, 2);
        UIScale = static_cast<float>(ScreenWidth) / 2560.0f;
        camera = CreateCamera();
        CameraViewport(camera, 0, 0, size.width, size.height);
        CameraClsColor(camera, kGrey, kGrey, kGrey);
        Flags->Set("FPS", 0);
        Flags->Set("TEST", 0);
    }
    void TearDown() override {
        while (!WorldRoot().Children().empty()) FreeEntity(WorldRoot().Children().back());
        TextureList.clear();
        RenderWorld();  // gives the GL names of the freed objects back while the context lives
        SetImageFont(nullptr);
        TMedia::MediaMap.clear();
        SetGraphics(nullptr);
        canvas.reset();
        window.reset();
        SetScreenSize(800, 450, 32, 2);
        UIScale = 0.0f;
        WithViewerMedia::TearDown();
    }

    // One frame pass of the viewer, without the flip: the world, then the HUD.
    std::shared_ptr<TPixmap> Frame(const std::function<void()>& overlay = DrawHudOnce) {
        SetGraphics(canvas->CanvasGraphics());
        Cls();
        RenderWorld();
        overlay();
        return GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
    }
    static void DrawHudOnce() { DrawHUD(); }

    // The world and texts drawn in the overlay directly: font, alpha blending, the scale (by
    // default UIScale).
    std::shared_ptr<TPixmap> Reference(const std::string& fontKey,
                                       const std::function<void()>& draw, float scale = UIScale) {
        return Frame([&] {
            EXPECT_EQ(Begin2D(), 0);
            SetBlend(ALPHABLEND);
            SetAlpha(1.0f);
            SetScale(scale, scale);
            SetImageFont(Media->GetFont(fontKey));
            draw();
            SetScale(1.0f, 1.0f);
            EXPECT_EQ(End2D(), 0);
        });
    }

    std::shared_ptr<TGadget> window, canvas;
    std::shared_ptr<TCamera> camera;
};
