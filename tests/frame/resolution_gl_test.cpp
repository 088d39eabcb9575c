// SetResolution in the started viewer: the window, the screen settings, the camera and the log.
#include <array>
#include <string>

#include "frame/event_handler.h"
#include "frame/window.h"
#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "platform/graphics2d/image_font.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/kit/entity.h"
#include "platform/kit/render.h"
#include "scene/milkyway.h"
#include "viewer_start.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/screen.h"

namespace {

class Resolution : public ViewerStarted {
  protected:
    // Puts the shared viewer back to the full desktop. The desktop size is read afresh first
    // because the number key test overwrites DesktopWidth and DesktopHeight, and the start-up test
    // expects 1920x1080 in mode 1 whatever ran before it.
    void TearDown() override {
        DesktopWidth = GetDesktopWidth();
        DesktopHeight = GetDesktopHeight();
        SetResolution(DesktopWidth, DesktopHeight, 32, 1);
    }

    // The viewer's window as the X server has it, once it has the size asked for.
    static XGeometry ShownWindow(int width, int height) {
        const std::string id = XWindowId(*MainWindow);
        XGeometry geometry;
        PumpUntil([&] {
            geometry = QueryXGeometry(id);
            return geometry.width == width && geometry.height == height;
        });
        return geometry;
    }

    // Sizes come in the order of the keys, which kStartFontSizes must follow: MICRO 20 first, FPS
    // 17 last. A font that is missing counts as 0 and so fails the comparison instead of crashing.
    static std::array<int, 5> FontSizes() {
        std::array<int, 5> sizes{};
        int i = 0;
        for (const char* key : {"MICRO", "SMALL", "LARGE", "SYSTEM", "FPS"}) {
            const auto font = Media->GetFont(key);
            sizes[i++] = font ? font->Size() : 0;
        }
        return sizes;
    }

    // Calls the handler directly with a key press and its release, so the handling is over when
    // this returns and the caller can check the globals at once.
    static void EmitKey(int code) {
        TEvent event;
        event.id = EVENT_KEYDOWN;
        event.data = code;
        AppEventHook(EmitEventHook, &event, nullptr);
        event.id = EVENT_KEYUP;
        AppEventHook(EmitEventHook, &event, nullptr);
    }
};

// The fonts and the backdrop's stars keep the sizes of the start width: they are not rebuilt.
constexpr std::array<int, 5> kStartFontSizes{20, 30, 240, 80, 17};

TEST_F(Resolution, TheStartUpEndsAtTheDesktopSizeWithTheFontsOfTheStartWidth) {
    EXPECT_EQ(DesktopWidth, 1920);
    EXPECT_EQ(DesktopHeight, 1080);
    EXPECT_EQ(ScreenWidth, 1920);
    EXPECT_EQ(ScreenHeight, 1080);
    EXPECT_EQ(ScreenMode, 1);
    // The expected scales here and in the table below are the width / 2560, whatever the height:
    // 1920 / 2560 = 0.75.
    EXPECT_EQ(UIScale, 0.75f);
    EXPECT_EQ(FontSizes(), kStartFontSizes);
    EXPECT_EQ(Milkyway->StarScale, 60.0f);
    const XGeometry shown = ShownWindow(1920, 1080);
    EXPECT_EQ((std::array{shown.x, shown.y, shown.width, shown.height}),
              (std::array{0, 0, 1920, 1080}));
}

TEST_F(Resolution, EverySizeIsCentredKeepsTheCameraAndRecentresThePointer) {
    struct Case {
        int width, height, x, y;
        float scale;
    };
    // The positions centre the window on the 1920x1080 desktop: for 1024x768, x = (1920 - 1024) /
    // 2 = 448 and y = (1080 - 768) / 2 = 156.
    const Case cases[] = {
        {1024, 768, 448, 156, 0.4f},        {1280, 800, 320, 140, 0.5f},
        {1366, 768, 277, 156, 0.53359375f}, {1920, 1080, 0, 0, 0.75f},
        {800, 450, 560, 315, 0.3125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The pose is set on the kit's entity, not in MainCam's own fields, and the pointer is put
        // away from every centre in the table, so the checks below fail if SetResolution leaves
        // either untouched.
        PositionEntity(MainCam->cam, 12.5f, -40, 300);
        RotateEntity(MainCam->cam, 20, -135, 10);
        MainCam->MX = 3;
        MainCam->MY = 5;
        SetResolution(c.width, c.height, 32, 1);

        EXPECT_EQ((std::array{ScreenWidth, ScreenHeight, ScreenDepth, ScreenMode}),
                  (std::array{c.width, c.height, 32, 1}));
        EXPECT_EQ((std::array{TGlobal::Width, TGlobal::Height, TGlobal::Depth, TGlobal::Mode}),
                  (std::array{c.width, c.height, 32, 1}));
        EXPECT_EQ(UIScale, c.scale);
        EXPECT_EQ((std::array{MainCam->MX, MainCam->MY}), (std::array{c.width / 2, c.height / 2}));
        EXPECT_EQ((std::array{MainCam->cam->viewport_width, MainCam->cam->viewport_height}),
                  (std::array{c.width, c.height}));
        // The pose, in the camera's own values and in the kit's.
        EXPECT_EQ((std::array{MainCam->X, MainCam->Y, MainCam->Z}),
                  (std::array{12.5f, -40.0f, 300.0f}));
        // Angles get a tolerance, while the position must come back exactly.
        EXPECT_NEAR(MainCam->Pitch, 20, 1e-3);
        EXPECT_NEAR(MainCam->Yaw, -135, 1e-3);
        EXPECT_NEAR(MainCam->Roll, 10, 1e-3);
        EXPECT_EQ((std::array{EntityX(MainCam->cam, 0), EntityY(MainCam->cam, 0),
                              EntityZ(MainCam->cam, 0)}),
                  (std::array{12.5f, -40.0f, 300.0f}));
        EXPECT_NEAR(EntityPitch(MainCam->cam, 0), 20, 1e-3);
        EXPECT_NEAR(EntityYaw(MainCam->cam, 0), -135, 1e-3);
        EXPECT_NEAR(EntityRoll(MainCam->cam, 0), 10, 1e-3);

        // The elapsed time is 0 because FixedClock stands still unless it is advanced or a Delay
        // moves it on.
        EXPECT_EQ(ViewerLogLines().back(), "Set Resolution to " + std::to_string(c.width) + "x" +
                                               std::to_string(c.height) + " in 0ms");
        EXPECT_EQ(FontSizes(), kStartFontSizes);
        const XGeometry shown = ShownWindow(c.width, c.height);
        EXPECT_EQ((std::array{shown.x, shown.y, shown.width, shown.height}),
                  (std::array{c.x, c.y, c.width, c.height}));
    }
}

// Key 5 takes the desktop's size as the start-up read it, not as it is now.
TEST_F(Resolution, TheNumberKeysSwitchToTheirSizes) {
    DesktopWidth = 1600;
    DesktopHeight = 900;
    struct Case {
        int code, width, height, x, y;
    };
    const Case cases[] = {{0x31, 1024, 768, 448, 156},
                          {0x32, 1280, 800, 320, 140},
                          {0x33, 1366, 768, 277, 156},
                          {0x34, 1920, 1080, 0, 0},
                          {0x35, 1600, 900, 160, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.code);
        const std::size_t lines = ViewerLogLines().size();
        ScreenDepth = ScreenMode = TGlobal::Depth = TGlobal::Mode = 0;
        EmitKey(c.code);
        EXPECT_EQ((std::array{ScreenWidth, ScreenHeight}), (std::array{c.width, c.height}));
        EXPECT_EQ((std::array{ScreenDepth, ScreenMode, TGlobal::Depth, TGlobal::Mode}),
                  (std::array{32, 1, 32, 1}))
            << "every key asks for depth 32 and mode 1";
        const auto log = ViewerLogLines();
        ASSERT_EQ(log.size(), lines + 1);
        EXPECT_EQ(log.back(), "Set Resolution to " + std::to_string(c.width) + "x" +
                                  std::to_string(c.height) + " in 0ms");
        const XGeometry shown = ShownWindow(c.width, c.height);
        EXPECT_EQ((std::array{shown.x, shown.y}), (std::array{c.x, c.y}));
    }
}

}  // namespace
