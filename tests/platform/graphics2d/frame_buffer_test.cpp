#include "platform/graphics2d/frame_buffer.h"

#include <array>

#include "platform/core/hooks.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/pixmap/pixmap.h"

namespace {

using FrameBufferTest = CanvasTest;

TEST_F(FrameBufferTest, ClsFillsTheCanvasWithTheClearColourThatGrabPixmapReads) {
    SetClsColor(10, 20, 30);
    Cls();
    auto pixmap = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->Width(), kWidth);
    EXPECT_EQ(pixmap->Height(), kHeight);
    EXPECT_EQ(pixmap->Format(), PF_RGBA8888);
    for (const auto& [x, y] : {std::pair{0, 0},
                               {kWidth - 1, 0},
                               {0, kHeight - 1},
                               {kWidth - 1, kHeight - 1},
                               {kWidth / 2, kHeight / 2}})
        EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(x, y)), 0xFF0A141Eu) << x << "," << y;
}

TEST_F(FrameBufferTest, GrabPixmapTakesRowsFromTheTopAndReadsBlackOutside) {
    SetClsColor(0, 0, 0);
    Cls();
    SetViewport(0, 0, kWidth, 10);  // only the top ten rows
    SetClsColor(255, 0, 0);
    Cls();
    SetViewport(0, 0, kWidth, kHeight);

    auto pixmap = GrabPixmap(-5, 5, 20, 10);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(4, 0)), 0xFF000000u);  // left of the canvas
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(5, 0)), 0xFFFF0000u);  // row 5
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(5, 4)), 0xFFFF0000u);  // row 9
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(5, 5)), 0xFF000000u);  // row 10
    EXPECT_FALSE(GrabPixmap(0, 0, 0, 10));
}

TEST_F(FrameBufferTest, AfterAResizeTheWholeCanvasIsDrawnOn) {
    window->SetShape(kX, kY, 500, 300);
    ASSERT_TRUE(PumpUntilSized(*window, 500, 300));
    Flip(0);  // GL takes the new drawable size at a buffer swap
    SetGraphics(canvas->CanvasGraphics());
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ((std::array{x, y, w, h}), (std::array{0, 0, 500, 300}));
    SetClsColor(0, 255, 0);
    Cls();
    auto pixmap = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->Width(), 500);
    for (const auto& [px, py] : {std::pair{0, 0}, {499, 0}, {0, 299}, {499, 299}})
        EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(px, py)), 0xFF00FF00u) << px << "," << py;
}

// A screenshot key handled right after a resolution key: the canvas has shrunk, the size
// recorded at the frame's start is the old one, and GL's buffers have already been made
// smaller. Reading the old size would read past them.
TEST_F(FrameBufferTest, GrabbingTheOldSizeAfterAShrinkReadsOnlyWhatTheDrawableHolds) {
    window->SetShape(0, 0, 1900, 1060);
    ASSERT_TRUE(PumpUntilSized(*window, 1900, 1060));
    Flip(0);
    SetGraphics(canvas->CanvasGraphics());
    SetClsColor(0, 0, 255);
    Cls();
    window->SetShape(0, 0, 200, 120);
    ASSERT_TRUE(PumpUntilSized(*window, 200, 120));
    ASSERT_EQ(GraphicsWidth(), 1900) << "recorded before the shrink";
    auto pixmap = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->Width(), 1900);
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(1899, 0)), 0xFF000000u)
        << "outside what can be read: black";
}

int flipHookRuns = 0;
TObject* CountFlip(int, TObject* data, TObject*) {
    ++flipHookRuns;
    return data;
}

TEST_F(FrameBufferTest, FlipRunsTheFlipHookFirst) {
    AddHook(FlipHook, CountFlip);
    flipHookRuns = 0;
    Flip(0);
    Flip(1);  // vsync that cannot be switched presents all the same
    RemoveHook(FlipHook, CountFlip);
    EXPECT_EQ(flipHookRuns, 2);
}

}  // namespace
