/*
 * Translates one SDL event at a time into toolkit events and emits them. Apart from a quit, the
 * window ID picks the window's gadget, and an event that finds none is dropped. Keys and
 * characters go to the window's active canvas, pointer events to the capturing canvas or the one
 * under the pointer, and the window itself is the fallback for both. Position, size and held
 * buttons are stored in the window gadget, so later events depend on earlier ones having passed
 * through here in order.
 */
#include "platform/gui/native_events.h"

#include "platform/core/event.h"
#include "platform/core/text.h"
#include "platform/gui/gadget.h"
#include "platform/gui/native_window.h"
#include "platform/gui/virtual_keys.h"

namespace {

void Emit(int id, TObject* source, int data = 0, int mods = 0, int x = 0, int y = 0) {
    TEvent event;
    event.id = id;
    event.source = source;
    event.data = data;
    event.mods = mods;
    event.x = x;
    event.y = y;
    EmitEvent(event);
}

// SDL's buttons 1 left, 2 middle, 3 right as 1 left, 2 right, 3 middle; the side buttons follow.
int ButtonNumber(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return sdlButton;
    }
}

}  // namespace

void EmitNativeEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Emit(EVENT_APPTERMINATE, nullptr);
        return;
    }
    const auto pointer = [](TGadget& window, int x, int y, int id, int data) {
        // A capturing canvas gets events from outside its rectangle too, so coordinates may be
        // negative or beyond its size: with the canvas at (10, 20), window point (5, 30) becomes
        // (-5, 10).
        TGadget* canvas = window.captured_ ? window.captured_ : window.CanvasAt(x, y);
        const int mods = EventModifiers(SDL_GetModState());
        if (canvas) {
            Emit(id, canvas, data, mods, x - canvas->x_, y - canvas->y_);
        } else {
            Emit(id, &window, data, mods, x, y);
        }
    };
    switch (event.type) {
        case SDL_WINDOWEVENT: {
            TGadget* window = WindowGadget(event.window.windowID);
            if (!window) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Emit(EVENT_WINDOWCLOSE, window);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    window->x_ = event.window.data1;
                    window->y_ = event.window.data2;
                    Emit(EVENT_WINDOWMOVE, window, 0, 0, window->x_, window->y_);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (event.window.data1 == window->width_ &&
                        event.window.data2 == window->height_)
                        break;
                    // Canvases are laid out before the event goes out, so a handler reads their
                    // new sizes.
                    window->WindowResized(event.window.data1, event.window.data2);
                    Emit(EVENT_WINDOWSIZE, window, 0, 0, window->width_, window->height_);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // Posts a request for each canvas and emits nothing here; a burst of exposures
                    // before the queue is emptied ends as a single paint event per canvas.
                    RedrawGadget(*window);
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            TGadget* window = WindowGadget(event.key.windowID);
            // A result of 0 means the key has no code to report, and the event is dropped.
            const int key = VirtualKey(event.key.keysym.sym, event.key.keysym.scancode);
            if (!window || !key) return;
            const int id = event.type == SDL_KEYUP ? EVENT_KEYUP
                           : event.key.repeat      ? EVENT_KEYREPEAT
                                                   : EVENT_KEYDOWN;
            TGadget* source = window->active_ ? window->active_ : window;
            Emit(id, source, key, EventModifiers(event.key.keysym.mod));
            return;
        }
        case SDL_TEXTINPUT: {
            TGadget* window = WindowGadget(event.text.windowID);
            if (!window) return;
            TGadget* source = window->active_ ? window->active_ : window;
            // A text event carries no modifiers, unlike a key event, so the keyboard's present
            // state is read. A character beyond U+FFFF, such as U+1F600, arrives as two events,
            // 0xD83D and then 0xDE00.
            const int mods = EventModifiers(SDL_GetModState());
            // One event per UTF-16 code unit, as a Windows toolkit delivers characters.
            for (const char16_t unit : ToUtf16(event.text.text))
                Emit(EVENT_KEYCHAR, source, unit, mods);
            return;
        }
        case SDL_MOUSEMOTION: {
            TGadget* window = WindowGadget(event.motion.windowID);
            // SDL also simulates mouse events from touches under this ID; those are ignored.
            if (!window || event.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer(*window, event.motion.x, event.motion.y, EVENT_MOUSEMOVE, 0);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            TGadget* window = WindowGadget(event.button.windowID);
            if (!window || event.button.which == SDL_TOUCH_MOUSEID) return;
            const int x = event.button.x, y = event.button.y;
            // One bit for each button, by SDL's own number: left is 1 << 1 = 2, right is 1 << 3 =
            // 8.
            const int bit = 1 << event.button.button;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // Just the first button held chooses the capture; a press outside every canvas
                // leaves it null, and events then go by position until all buttons are up.
                if (!window->buttonsHeld_) window->captured_ = window->CanvasAt(x, y);
                window->buttonsHeld_ |= bit;
                pointer(*window, x, y, EVENT_MOUSEDOWN, ButtonNumber(event.button.button));
            } else {
                // Emitted before the capture is dropped, so the canvas that captured the pointer
                // also sees the last release, wherever the pointer is.
                pointer(*window, x, y, EVENT_MOUSEUP, ButtonNumber(event.button.button));
                window->buttonsHeld_ &= ~bit;
                if (!window->buttonsHeld_) window->captured_ = nullptr;
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            TGadget* window = WindowGadget(event.wheel.windowID);
            if (!window || event.wheel.which == SDL_TOUCH_MOUSEID) return;
            int notches = event.wheel.y;
            // SDL reports a flipped wheel with its amounts negated, so this restores the plain
            // direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A sideways turn is no turn of the wheel.
            if (notches == 0) return;
            pointer(*window, event.wheel.mouseX, event.wheel.mouseY, EVENT_MOUSEWHEEL, notches);
            return;
        }
        default:
            return;
    }
}
