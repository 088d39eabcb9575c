/*
 * Checks the parts of the GUI layer that need no window: the translation of keys and modifiers,
 * the queue of posted events, and how the program ends or answers without a display. Whatever
 * exits or changes the environment runs as a death test, in a child process, so the other tests
 * keep their process and their display.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "platform/core/timer.h"
#include "platform/gui/application.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gadget.h"
#include "platform/gui/virtual_keys.h"

namespace {

// The keycode is what the keyboard layout makes of the key, the scancode its position on the
// keyboard, and the code the expected result.
struct KeyCase {
    int keycode;
    int scancode;
    int code;
};

TEST(VirtualKeys, KeysBecomeWindowsVirtualKeyCodes) {
    // Neither input is enough alone: the French A sits at the position of Q and must give 0x41 by
    // its letter, while the ampersand at the position of 1 must give 0x31 by its place. An unknown
    // key gives 0.
    const KeyCase cases[] = {
        {SDLK_w, SDL_SCANCODE_W, 0x57},
        {SDLK_a, SDL_SCANCODE_Q, 0x41},  // a French keyboard: the letter counts
        {0x446, SDL_SCANCODE_A, 0x41},   // a Russian one: the position does
        {SDLK_0, SDL_SCANCODE_0, 0x30},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0x31},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0xA0},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0xA1},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC},
        {SDLK_CARET, SDL_SCANCODE_GRAVE, 0xC0},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
        {SDLK_END, SDL_SCANCODE_END, 0x23},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(VirtualKey(c.keycode, c.scancode), c.code)
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(c.scancode));
}

TEST(VirtualKeys, ModifiersBecomeShiftControlAltAndSystemBits) {
    EXPECT_EQ(EventModifiers(KMOD_NONE), 0);
    EXPECT_EQ(EventModifiers(KMOD_LSHIFT), 1);
    // Control is 2 and alt is 4, together 6, whichever side the key is on. Num Lock below adds
    // nothing to the 8 of the system key.
    EXPECT_EQ(EventModifiers(KMOD_RCTRL | KMOD_LALT), 6);
    EXPECT_EQ(EventModifiers(KMOD_LGUI | KMOD_NUM), 8);
}

// At file scope because the hook is a plain function and can capture nothing; a test clears it
// before use.
std::vector<int> emitted;
TObject* RecordId(int, TObject* data, TObject*) {
    if (auto* event = dynamic_cast<TEvent*>(data)) emitted.push_back(event->id);
    return data;
}

TEST(Application, TerminateRequestedEmitsThePostedEventsAndReportsNoRequest) {
    AddHook(EmitEventHook, RecordId);
    emitted.clear();
    TEvent tick;
    tick.id = EVENT_TIMERTICK;
    PostEvent(tick);
    TEvent other;
    other.id = EVENT_GADGETPAINT;
    PostEvent(other);
    // Posting only queues: the events reach the hook inside this call, in the order posted. The
    // second call finds the queue empty, so the count stays at 2.
    EXPECT_EQ(TerminateRequested(), 0);
    EXPECT_EQ(emitted, (std::vector<int>{EVENT_TIMERTICK, EVENT_GADGETPAINT}));
    EXPECT_EQ(TerminateRequested(), 0);
    EXPECT_EQ(emitted.size(), 2u);
    RemoveHook(EmitEventHook, RecordId);
}

// Call this only inside a death test's child, since the variables are not restored.
void WithoutADisplay() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

TEST(ApplicationDeathTest, EndProgramStopsTheTimersAndExitsWithZero) {
    // This style starts the test binary anew for the child instead of going on from a bare fork,
    // which would copy only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto timer = TTimer::Create(1000.0f);
            EndProgram();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ApplicationDeathTest, WithoutADisplayAWindowEndsTheProgramWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern wants the message twice, first plain on stderr and then through the sink, whose
    // prefix tells the two apart.
    EXPECT_EXIT(
        {
            WithoutADisplay();
            AppTitle = "Quorvast";
            SetStopMessageSink([](const std::string& message) {
                std::fprintf(stderr, "sink: %s\n", message.c_str());
            });
            auto timer = TTimer::Create(1000.0f);
            CreateWindow("Quorvast", 0, 0, 800, 450, nullptr, WINDOW_CLIENTCOORDS);
        },
        ::testing::ExitedWithCode(1),
        "Quorvast: cannot open a window: no display.*sink: Quorvast: cannot open a window: no "
        "display");
}

void ExitWithTheDesktopSeen() {
    WithoutADisplay();
    TSystemDriver::MoveMouse(10, 10);
    int w = 0, h = 0, d = 0, r = 0;
    const bool none = GetDesktopWidth() == 0 && GetDesktopHeight() == 0 &&
                      CountGraphicsModes() == 0 && !GetGraphicsMode(0, w, h, d, r);
    // The parent sees only the exit code, so the result travels in it: 0 when every query came
    // back empty, 2 otherwise.
    std::exit(none ? 0 : 2);
}

TEST(ApplicationDeathTest, WithoutADisplayTheDesktopHasNoSizeAndNoModes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithTheDesktopSeen(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
