// SaveScreenshot in the started viewer: the whole canvas as drawn, named by the clock.
#include <filesystem>
#include <string>

#include "frame/frame_pass.h"
#include "frame/window.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/kit/render.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "viewer_start.h"

namespace {

using ScreenshotGL = ViewerStarted;

TEST_F(ScreenshotGL, TheFileHoldsTheWholeCanvasAsDrawn) {
    SetGraphics(Canvas->CanvasGraphics());
    Cls();
    RenderWorld();
    const auto drawn = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    ASSERT_NE(drawn, nullptr);

    const std::string name = std::to_string(ViewerClock().Now()) + ".png";
    SaveScreenshot();
    const auto saved = LoadPixmap(name);
    ASSERT_NE(saved, nullptr) << name;
    ASSERT_EQ(saved->Width(), drawn->Width());
    ASSERT_EQ(saved->Height(), drawn->Height());
    int differing = 0;
    for (int y = 0; y < drawn->Height(); ++y)
        for (int x = 0; x < drawn->Width(); ++x)
            differing += (saved->ReadPixel(x, y) & 0xFFFFFF) != (drawn->ReadPixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    std::filesystem::remove(name);
}

}  // namespace
