#include "frame/event_handler.h"

#include <algorithm>

#include "base/flags.h"
#include "base/frame_statistics.h"
#include "base/locale.h"
#include "base/math_functions.h"
#include "frame/frame_pass.h"
#include "frame/scene_steps.h"
#include "frame/window.h"
#include "platform/core/event.h"
#include "platform/core/timer.h"
#include "platform/gui/application.h"
#include "platform/gui/gadget.h"
#include "scene/overlay/typewriter.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "world/camera.h"
#include "world/screen.h"

namespace {

// Windows virtual-key codes of the keys the viewer knows.
enum Key : int {
    KEY_TAB = 0x09,
    KEY_ENTER = 0x0D,
    KEY_ESCAPE = 0x1B,
    KEY_SPACE = 0x20,
    KEY_PAGEUP = 0x21,
    KEY_PAGEDOWN = 0x22,
    KEY_END = 0x23,
    KEY_HOME = 0x24,
    KEY_LEFT = 0x25,
    KEY_UP = 0x26,
    KEY_RIGHT = 0x27,
    KEY_DOWN = 0x28,
    KEY_INSERT = 0x2D,
    KEY_DELETE = 0x2E,
    // Digit and letter codes equal the ASCII codes of the upper-case characters: 0x31 is '1', 0x57
    // is 'W'.
    KEY_1 = 0x31,
    KEY_2 = 0x32,
    KEY_3 = 0x33,
    KEY_4 = 0x34,
    KEY_5 = 0x35,
    KEY_A = 0x41,
    KEY_D = 0x44,
    KEY_F = 0x46,
    KEY_G = 0x47,
    KEY_L = 0x4C,
    KEY_O = 0x4F,
    KEY_P = 0x50,
    KEY_S = 0x53,
    KEY_V = 0x56,
    KEY_W = 0x57,
    KEY_X = 0x58,
    KEY_NUMSUBTRACT = 0x6D,
    KEY_F1 = 0x70,
    KEY_F2 = 0x71,
    KEY_F3 = 0x72,
    KEY_F4 = 0x73,
    KEY_F5 = 0x74,
    KEY_F12 = 0x7B,
    KEY_LSHIFT = 0xA0,
    KEY_BACKSLASH = 0xDC,
};

// A colour channel moves by 4 within 0..256.
void StepColour(int& channel, int delta) {
    channel = ClampInt(channel + delta, 0, 256);
}

void SetLanguage(const char* language) {
    // Load picks the text column by this name, so it has to be set first.
    Localization->language = language;
    Localization->Load();
}

// Shared ending of StepSystem and NextLargeSystem, to be called after CreateSystem. The number
// comes from SystemIndex and not from a parameter, so SystemIndex must already hold the new
// system's number.
void SystemSwitchTail() {
    TSystem::SetStar(SystemIndex);
    BuildSystemInfoText();
    SceneShowStar();
}

void StepSystem(int delta) {
    CreateSystem(SystemIndex + delta, 0);
    SystemSwitchTail();
}

// Draws giants until one is large enough on screen: each draw takes the next number.
void NextLargeSystem() {
    do {
        CreateSystem(SystemIndex + 1, 1);
        StarRadius = StarDisplayRadius(CurrentSystem->Radius);
    } while (!(StarRadius > 100));
    SystemSwitchTail();
}

void KeyDown(int key) {
    switch (key) {
        case KEY_F1:
            // Each key-down event toggles once. Switch changes and logs just the flags already
            // added, so a name without one has no effect.
            Flags->Switch("MILKYWAY");
            break;
        case KEY_F2:
            Flags->Switch("MILKYWAY_PANORAMA");
            break;
        case KEY_F3:
            Flags->Switch("MILKYWAY_STARDETAIL");
            break;
        case KEY_F4:
            Flags->Switch("MILKYWAY_DETAIL");
            break;
        case KEY_F5:
            Flags->Switch("MILKYWAY_FIXSTARS");
            break;
        case KEY_W:
            // Thrust, RollInput, Brake and Boost are held inputs: key-down sets them and they keep
            // their value between events until KeyUp resets them.
            Thrust = 1;
            break;
        case KEY_S:
            Thrust = -1;
            break;
        case KEY_A:
            RollInput = 1;
            break;
        case KEY_D:
            RollInput = -1;
            break;
        case KEY_X:
            // Braking cancels thrust and roll already held; a later W or A event sets them again
            // while Brake stays 1.
            Brake = 1;
            Thrust = 0;
            RollInput = 0;
            break;
        case KEY_LSHIFT:
            Boost = 1;
            break;
        case KEY_1:
            SetResolution(1024, 768, 32, 1);
            break;
        case KEY_2:
            SetResolution(1280, 800, 32, 1);
            break;
        case KEY_3:
            SetResolution(1366, 768, 32, 1);
            break;
        case KEY_4:
            SetResolution(1920, 1080, 32, 1);
            break;
        case KEY_5:
            SetResolution(DesktopWidth, DesktopHeight, 32, 1);
            break;
        case KEY_ESCAPE:
            EndProgram();
        case KEY_TAB:
            Flags->Switch("WIREFRAME");
            break;
        case KEY_SPACE:
            NextLargeSystem();
            break;
        case KEY_ENTER:
            BuildSystemInfoText();
            break;
        case KEY_NUMSUBTRACT:
            SaveScreenshot();
            break;
        case KEY_INSERT:
            // StepColour limits the channel, so at 254 a step up gives 256 rather than 258.
            StepColour(StarR, 4);
            break;
        case KEY_DELETE:
            StepColour(StarR, -4);
            break;
        case KEY_HOME:
            StepColour(StarG, 4);
            break;
        case KEY_END:
            StepColour(StarG, -4);
            break;
        case KEY_PAGEUP:
            StepColour(StarB, 4);
            break;
        case KEY_PAGEDOWN:
            StepColour(StarB, -4);
            break;
        case KEY_UP:
            // Unlike the colour channels, StarA1 and StarA2 move without limits here.
            StarA1 += 16;
            break;
        case KEY_DOWN:
            StarA1 -= 16;
            break;
        case KEY_LEFT:
            StarA2 -= 16;
            break;
        case KEY_RIGHT:
            StarA2 += 16;
            break;
        case KEY_L:
            SetLanguage("EN");
            break;
        case KEY_P:
            SetLanguage("DE");
            break;
        case KEY_V:
            Flags->Switch("VSYNC");
            // Reads 0 until the next interval end, when TFPS::Update works the mean out again from
            // totalfps and Ticks, which stay as they are.
            FrameStats->averagefps = 0;
            break;
        case KEY_F:
            Flags->Switch("FONT");
            break;
        case KEY_O:
            Flags->Switch("ORBITS");
            break;
        case KEY_G:
            Flags->Switch("GUI");
            break;
        case KEY_F12:
            Flags->Switch("FPS");
            break;
        case KEY_BACKSLASH:
            Flags->Switch("DELAY");
            break;
        default:
            break;
    }
}

void KeyUp(int key) {
    switch (key) {
        case KEY_W:
        case KEY_S:
            // W and S share Thrust, as A and D share RollInput, so releasing either key of a pair
            // clears it.
            Thrust = 0;
            break;
        case KEY_A:
        case KEY_D:
            RollInput = 0;
            break;
        case KEY_X:
            Brake = 0;
            break;
        case KEY_LSHIFT:
            Boost = 0;
            break;
        default:
            break;
    }
}

void MouseDown(int button) {
    if (button == 1 || button == 3)
        StepSystem(1);
    else if (button == 2)
        StepSystem(-1);
}

// Every wheel event moves one level, whatever its notches; less than a notch counts as down.
void MouseWheel(int notches) {
    ZoomLevel = notches > 0 ? std::min(ZoomLevel + 1, 5) : std::max(ZoomLevel - 1, 1);
}

}  // namespace

TObject* AppEventHook(int, TObject* data, TObject*) {
    auto* event = dynamic_cast<TEvent*>(data);
    // dynamic_cast gives null for null data as well as for an object of another type; both are
    // ignored.
    if (!event) return nullptr;
    switch (event->id) {
        case EVENT_WINDOWCLOSE:
        case EVENT_APPTERMINATE:
            EndProgram();
        case EVENT_TIMERTICK:
            // The source check leaves ticks of other timers alone, and the Canvas check covers
            // ticks that arrive while there is no canvas.
            if (RedrawTimer && event->source == RedrawTimer.get() && Canvas) RedrawGadget(*Canvas);
            break;
        case EVENT_GADGETPAINT:
            FramePass();
            break;
        case EVENT_KEYDOWN:
            KeyDown(event->data);
            break;
        case EVENT_KEYUP:
            KeyUp(event->data);
            break;
        case EVENT_MOUSEDOWN:
            MouseDown(event->data);
            break;
        case EVENT_MOUSEWHEEL:
            MouseWheel(event->data);
            break;
        case EVENT_MOUSEMOVE:
            MainCam->MX = event->x;
            MainCam->MY = event->y;
            break;
        default:
            break;
    }
    return nullptr;
}
