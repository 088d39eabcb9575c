#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "platform/gui/canvas_fixture.h"

namespace {

// Held by value, so the events can still be read after the emit that delivered them.
std::vector<TEvent> recorded;

TObject* Record(int, TObject* data, TObject*) {
    if (auto* event = dynamic_cast<TEvent*>(data)) recorded.push_back(*event);
    return data;
}

class InputTest : public CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        windowId = XWindowId(*window);
        ActivateGadget(*canvas);
        RunCommand("xdotool windowfocus --sync " + windowId);
        PumpFor(50);
        AddHook(EmitEventHook, Record);
        recorded.clear();
    }
    void TearDown() override {
        RemoveHook(EmitEventHook, Record);
        CanvasTest::TearDown();
    }

    // The recorded events of one of the ids, waiting for at least count of them.
    std::vector<TEvent> Await(std::initializer_list<int> ids, std::size_t count) {
        std::vector<TEvent> found;
        // The result is rebuilt from the whole list at each poll. It can hold more events than
        // asked for, or fewer when the time runs out, so callers check the size before they index
        // it.
        PumpUntil([&] {
            found.clear();
            for (const TEvent& e : recorded)
                if (std::find(ids.begin(), ids.end(), e.id) != ids.end()) found.push_back(e);
            return found.size() >= count;
        });
        return found;
    }

    std::string windowId;
};

struct KeyCase {
    const char* keysym;
    int code;
};

TEST_F(InputTest, KeysArriveAsVirtualKeyCodesFromTheCanvas) {
    const KeyCase cases[] = {
        {"w", 0x57},           {"space", 0x20},   {"F1", 0x70},        {"F12", 0x7B},
        {"KP_Subtract", 0x6D}, {"Shift_L", 0xA0}, {"Control_L", 0xA2}, {"backslash", 0xDC},
        {"Escape", 0x1B},      {"Return", 0x0D},  {"Tab", 0x09},       {"Insert", 0x2D},
        {"Delete", 0x2E},      {"Home", 0x24},    {"End", 0x23},       {"Prior", 0x21},
        {"Next", 0x22},        {"Up", 0x26},      {"Left", 0x25},      {"5", 0x35},
    };
    for (const KeyCase& c : cases) {
        recorded.clear();
        // One command presses and releases the key, so exactly two events are due, in that order.
        RunCommand(std::string("xdotool keydown ") + c.keysym + " keyup " + c.keysym);
        const auto keys = Await({EVENT_KEYDOWN, EVENT_KEYUP}, 2);
        ASSERT_EQ(keys.size(), 2u) << c.keysym;
        EXPECT_EQ(keys[0].id, EVENT_KEYDOWN) << c.keysym;
        EXPECT_EQ(keys[1].id, EVENT_KEYUP) << c.keysym;
        EXPECT_EQ(keys[0].data, c.code) << c.keysym;
        EXPECT_EQ(keys[1].data, c.code) << c.keysym;
        EXPECT_EQ(keys[0].source, canvas.get()) << c.keysym;
    }
}

TEST_F(InputTest, ATypedLetterAlsoArrivesAsACharacter) {
    RunCommand("xdotool key w");
    const auto chars = Await({EVENT_KEYCHAR}, 1);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].data, 'w');
    EXPECT_EQ(chars[0].source, canvas.get());
}

TEST_F(InputTest, AHeldKeyRepeatsAsKeyRepeat) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    // An event pushed by hand has to name its window; the fixture has given the test's window the
    // focus.
    down.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
    down.key.keysym.scancode = SDL_SCANCODE_W;
    down.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&down);
    // SDL copies an event when it is pushed, so the same struct serves again. Only this flag tells
    // a held key from a fresh press.
    down.key.repeat = 1;
    SDL_PushEvent(&down);
    SDL_PushEvent(&down);
    const auto keys = Await({EVENT_KEYDOWN, EVENT_KEYREPEAT}, 3);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].id, EVENT_KEYDOWN);
    EXPECT_EQ(keys[1].id, EVENT_KEYREPEAT);
    EXPECT_EQ(keys[2].id, EVENT_KEYREPEAT);
    EXPECT_EQ(keys[2].data, 0x57);
}

TEST_F(InputTest, PointerMovesInCanvasPixels) {
    RunCommand("xdotool mousemove --window " + windowId + " 120 45");
    std::vector<TEvent> moves;
    // Other positions may be reported before the final one, so this waits until the latest move is
    // at the target instead of taking the first.
    PumpUntil([&] {
        moves = Await({EVENT_MOUSEMOVE}, 1);
        return !moves.empty() && moves.back().x == 120 && moves.back().y == 45;
    });
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().x, 120);
    EXPECT_EQ(moves.back().y, 45);
    EXPECT_EQ(moves.back().source, canvas.get());
}

struct ClickCase {
    int xButton;
    int button;
};

TEST_F(InputTest, ButtonsAreOneLeftTwoRightThreeMiddle) {
    RunCommand("xdotool mousemove --window " + windowId + " 30 40");
    PumpFor(50);
    // X counts the middle button as 2 and the right one as 3, so these two must come out swapped.
    for (const ClickCase& c : {ClickCase{1, 1}, ClickCase{3, 2}, ClickCase{2, 3}}) {
        recorded.clear();
        RunCommand("xdotool click " + std::to_string(c.xButton));
        const auto clicks = Await({EVENT_MOUSEDOWN, EVENT_MOUSEUP}, 2);
        ASSERT_EQ(clicks.size(), 2u) << c.xButton;
        EXPECT_EQ(clicks[0].id, EVENT_MOUSEDOWN);
        EXPECT_EQ(clicks[1].id, EVENT_MOUSEUP);
        EXPECT_EQ(clicks[0].data, c.button) << c.xButton;
        EXPECT_EQ(clicks[1].data, c.button) << c.xButton;
        EXPECT_EQ(clicks[0].x, 30);
        EXPECT_EQ(clicks[0].y, 40);
        EXPECT_EQ(clicks[0].source, canvas.get());
    }
}

TEST_F(InputTest, AWheelNotchIsOneAwayFromTheUserAndMinusOneTowards) {
    RunCommand("xdotool mousemove --window " + windowId + " 30 40");
    PumpFor(50);
    // X reports wheel notches as clicks: button 4 is up, away from the user, and 5 is down.
    RunCommand("xdotool click 4");
    RunCommand("xdotool click 5");
    const auto wheels = Await({EVENT_MOUSEWHEEL}, 2);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].data, 1);
    EXPECT_EQ(wheels[1].data, -1);
    EXPECT_EQ(wheels[0].source, canvas.get());
    EXPECT_EQ(wheels[0].x, 30);
}

TEST_F(InputTest, CloseAndQuitRequestsBecomeWindowCloseAndAppTerminate) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close request must name a window, as its event is expected to come from that one;
    // quitting concerns the whole program.
    close.window.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto events = Await({EVENT_WINDOWCLOSE, EVENT_APPTERMINATE}, 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, EVENT_WINDOWCLOSE);
    EXPECT_EQ(events[0].source, window.get());
    EXPECT_EQ(events[1].id, EVENT_APPTERMINATE);
}

TEST_F(InputTest, PaintRequestsCoalesceUntilTheirEventIsEmitted) {
    RedrawGadget(*canvas);
    RedrawGadget(*canvas);
    RedrawGadget(*canvas);
    // One pass emits the single pending paint event. The pumping after it would bring out a second
    // one if the three requests had not been merged.
    EXPECT_EQ(TerminateRequested(), 0);
    PumpFor(20);
    auto paints = Await({EVENT_GADGETPAINT}, 1);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].source, canvas.get());
    RedrawGadget(*canvas);
    // The list was not cleared, so the two are the earlier paint event and one for the new
    // request: once emitted, an event no longer swallows later requests.
    paints = Await({EVENT_GADGETPAINT}, 2);
    EXPECT_EQ(paints.size(), 2u);
}

}  // namespace
