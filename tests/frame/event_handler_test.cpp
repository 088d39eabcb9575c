#include "frame/event_handler.h"

#include <gtest/gtest.h>

#include "base/locale.h"
#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "program_fixture.h"
#include "scene/overlay/typewriter.h"
#include "starsystem/tsystem.h"

namespace {

class EventHandler : public WithProgram {
  protected:
    // The data field carries the key code, the wheel notches or the mouse button, depending on the
    // event. Every event sent this way is also checked to end at the hook, which must return null.
    static void Emit(int id, int data = 0, int x = 0, int y = 0) {
        TEvent event;
        event.id = id;
        event.data = data;
        event.x = x;
        event.y = y;
        EXPECT_EQ(AppEventHook(EmitEventHook, &event, nullptr), nullptr) << "passes nothing on";
    }
    static void Key(int code) {
        Emit(EVENT_KEYDOWN, code);
        Emit(EVENT_KEYUP, code);
    }
};

TEST_F(EventHandler, DataThatIsNoEventIsIgnored) {
    TObject notAnEvent;
    EXPECT_EQ(AppEventHook(EmitEventHook, &notAnEvent, nullptr), nullptr);
    EXPECT_EQ(AppEventHook(EmitEventHook, nullptr, nullptr), nullptr);
}

TEST_F(EventHandler, EveryWheelEventMovesTheZoomByOneWithin1To5) {
    struct Case {
        int start, notches, level;
    };
    // Only the direction of the wheel counts, not the number of notches: 3 with -2 notches goes to
    // 2. An event with 0 notches also steps down, as 3 to 2 shows.
    const Case cases[] = {{1, 1, 2},  {4, 3, 5}, {5, 1, 5}, {1, -1, 1},
                          {3, -2, 2}, {3, 0, 2}, {2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.notches);
        ZoomLevel = c.start;
        Emit(EVENT_MOUSEWHEEL, c.notches);
        EXPECT_EQ(ZoomLevel, c.level);
    }
    ZoomLevel = 1;
    for (int i = 0; i < 6; ++i) Emit(EVENT_MOUSEWHEEL, 1);
    EXPECT_EQ(ZoomLevel, 5);
}

TEST_F(EventHandler, ColourKeysHoldTheChannelsIn0To256) {
    StarR = 252;
    Key(0x2D);
    EXPECT_EQ(StarR, 256);
    Key(0x2D);
    EXPECT_EQ(StarR, 256);
    Key(0x2E);
    EXPECT_EQ(StarR, 252);
    StarR = 0;
    Key(0x2E);
    EXPECT_EQ(StarR, 0);

    StarG = 100;
    Key(0x24);
    Key(0x24);
    Key(0x23);
    EXPECT_EQ(StarG, 104);
    StarB = 2;
    Key(0x22);
    EXPECT_EQ(StarB, 0);
    Key(0x21);
    EXPECT_EQ(StarB, 4);
}

TEST_F(EventHandler, GlowKeysHaveNoBound) {
    Key(0x28);
    EXPECT_EQ(StarA1, -16);
    // A step is 16, so 250 + 16 = 266 passes the 256 at which the colour channels stop.
    StarA1 = 250;
    Key(0x26);
    EXPECT_EQ(StarA1, 266);
    Key(0x25);
    EXPECT_EQ(StarA2, -16);
    Key(0x27);
    Key(0x27);
    // Starts from the -16 above: two steps up give -16 + 32 = 16.
    EXPECT_EQ(StarA2, 16);
}

TEST_F(EventHandler, CameraKeysFollowPressAndRelease) {
    Emit(EVENT_KEYDOWN, 0x57);
    EXPECT_EQ(Thrust, 1);
    Emit(EVENT_KEYDOWN, 0x53);
    EXPECT_EQ(Thrust, -1);
    Emit(EVENT_KEYUP, 0x57);
    EXPECT_EQ(Thrust, 0) << "releasing W stops thrust while S is still held";

    Emit(EVENT_KEYDOWN, 0x41);
    EXPECT_EQ(RollInput, 1);
    Emit(EVENT_KEYDOWN, 0x44);
    EXPECT_EQ(RollInput, -1);
    Emit(EVENT_KEYUP, 0x41);
    EXPECT_EQ(RollInput, 0) << "releasing A stops the roll while D is still held";
    Emit(EVENT_KEYDOWN, 0x41);
    Emit(EVENT_KEYUP, 0x44);
    EXPECT_EQ(RollInput, 0);
    Emit(EVENT_KEYDOWN, 0x53);
    Emit(EVENT_KEYUP, 0x53);
    EXPECT_EQ(Thrust, 0);
    Emit(EVENT_KEYDOWN, 0x41);
    Emit(EVENT_KEYDOWN, 0x57);
    Emit(EVENT_KEYDOWN, 0x58);
    EXPECT_EQ(Brake, 1);
    EXPECT_EQ(Thrust, 0);
    EXPECT_EQ(RollInput, 0);
    Emit(EVENT_KEYUP, 0x58);
    EXPECT_EQ(Brake, 0);

    Emit(EVENT_KEYDOWN, 0xA1);
    EXPECT_EQ(Boost, 0) << "the right Shift key does nothing";
    Emit(EVENT_KEYDOWN, 0xA0);
    EXPECT_EQ(Boost, 1);
    Emit(EVENT_KEYUP, 0xA0);
    EXPECT_EQ(Boost, 0);

    Emit(EVENT_KEYREPEAT, 0x57);
    EXPECT_EQ(Thrust, 0) << "repeats are ignored";
}

TEST_F(EventHandler, FlagKeysSwitchAndLog) {
    FrameStats->averagefps = 60;
    // Each key is sent once, in the order of the log lines expected below, where the logged value
    // is the one after the switch.
    for (int code : {0x70, 0x71, 0x72, 0x73, 0x74, 0x09, 0x56, 0x46, 0x4F, 0x47, 0x7B, 0xDC})
        Key(code);
    // The 60 set at the start must be gone: switching the flags clears the average frame rate.
    EXPECT_EQ(FrameStats->averagefps, 0);
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{
                                 "Flag MILKYWAY switched to 0",
                                 "Flag MILKYWAY_PANORAMA switched to 0",
                                 "Flag MILKYWAY_STARDETAIL switched to 0",
                                 "Flag MILKYWAY_DETAIL switched to 0",
                                 "Flag MILKYWAY_FIXSTARS switched to 0",
                                 "Flag WIREFRAME switched to 1",
                                 "Flag VSYNC switched to 1",
                                 "Flag FONT switched to 1",
                                 "Flag ORBITS switched to 0",
                                 "Flag GUI switched to 1",
                                 "Flag FPS switched to 0",
                                 "Flag DELAY switched to 1",
                             }));
}

TEST_F(EventHandler, UnknownKeysAndButtonsDoNothing) {
    for (int code : {0xBD, 0x00, 0x42, 0xA1}) Key(code);
    Emit(EVENT_MOUSEDOWN, 4);
    // Button 1 changes the system when pressed, so its release must leave the index at 1.
    Emit(EVENT_MOUSEUP, 1);
    Emit(EVENT_KEYCHAR, 'w');
    EXPECT_TRUE(LoggedLines().empty());
    EXPECT_EQ(SystemIndex, 1);
    EXPECT_EQ(Thrust, 0);
}

TEST_F(EventHandler, PointerMovesSteerTheCamera) {
    Emit(EVENT_MOUSEMOVE, 0, 17, 301);
    EXPECT_EQ(MainCam->MX, 17);
    EXPECT_EQ(MainCam->MY, 301);
}

TEST_F(EventHandler, LanguageKeysLoadTheLocale) {
    // A fresh object, so that the language read below comes from the key and not from an earlier
    // load.
    Localization = std::make_shared<TLocale>();
    Key(0x50);
    EXPECT_EQ(Localization->language, "DE");
    Key(0x4C);
    EXPECT_EQ(Localization->language, "EN");
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"Localization Database 'DE' loaded.",
                                                       "Localization Database 'EN' loaded."}));
    // The pointer is global and would otherwise stay set after this test.
    Localization.reset();
}

// Adds the star system's set-up, done once before the first test of this suite, for the events
// that build a new system.
class SystemSwitch : public EventHandler {
  protected:
    static void SetUpTestSuite() { TSystem::Init(); }
};

// From 1, two presses of button 2 lead to 0 and on to -1. The presses of buttons 1 and 3 together
// bring the index back up to 1, and the flag TEST is set after them.
TEST_F(SystemSwitch, ButtonsStepOneSystemWithNoLowerBound) {
    Emit(EVENT_MOUSEDOWN, 2);
    EXPECT_EQ(SystemIndex, 0);
    EXPECT_EQ(CurrentSystem->id, 0);
    Emit(EVENT_MOUSEDOWN, 2);
    EXPECT_EQ(SystemIndex, -1);
    Emit(EVENT_MOUSEDOWN, 1);
    Emit(EVENT_MOUSEDOWN, 3);
    EXPECT_EQ(SystemIndex, 1);
    EXPECT_EQ(TFlag::Get("TEST"), 1);
}

// Enter builds the current system's text again and types it from its start; it draws nothing.
TEST_F(SystemSwitch, EnterRetypesTheStarText) {
    Emit(EVENT_MOUSEDOWN, 1);
    const std::string text = StarInfoText;
    ASSERT_FALSE(text.empty());
    StarInfoText = "";
    TypedChars = 7;
    Key(0x0D);
    EXPECT_EQ(StarInfoText, text);
    EXPECT_EQ(TypedChars, 0);
    EXPECT_EQ(SystemIndex, 2);
}

TEST_F(SystemSwitch, SpaceDrawsGiantsUntilOneIsLargeOnScreen) {
    // The search moves forward from here. How many systems it passes over is left open, so the
    // test asks for a later index and for the properties of the system it stopped at.
    SystemIndex = 7;
    Emit(EVENT_KEYDOWN, 0x20);
    EXPECT_GT(SystemIndex, 7);
    EXPECT_GT(StarRadius, 100.0f);
    EXPECT_EQ(CurrentSystem->Giant, 1);
    EXPECT_EQ(CurrentSystem->id, SystemIndex);
}

using EventHandlerDeathTest = EventHandler;

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(EventHandlerDeathTest, CloseTerminateAndEscapeEndTheProgramWithCode0) {
    // In this style each EXPECT_EXIT starts the test program anew as a child process, so the exit
    // ends the child and the three checks can follow one another.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Emit(EVENT_WINDOWCLOSE), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Emit(EVENT_APPTERMINATE), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Emit(EVENT_KEYDOWN, 0x1B), testing::ExitedWithCode(0), "");
}

}  // namespace
