// The SDL side of the window toolkit, shared by its own files only (SDL stays out of the public
// headers): the video driver's start, the native window, and the orderly stop without one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

class TGadget;

// An SDL window; destroyed with the last gadget or graphics that holds it.
struct TNativeWindow {
    explicit TNativeWindow(SDL_Window* handle) : window(handle) {}
    ~TNativeWindow();
    TNativeWindow(const TNativeWindow&) = delete;
    TNativeWindow& operator=(const TNativeWindow&) = delete;

    SDL_Window* window;
};

// Starts SDL's video subsystem once; false when there is no display to open windows on.
bool StartVideo();

// The window toolkit cannot go on: a message on standard error, every timer stopped, exit 1.
[[noreturn]] void StopWithoutWindow(const std::string& what);

// The attributes of the contexts and of the windows' visuals: double buffered, 24-bit depth,
// a compatibility context of OpenGL 2.1 or later.
void SetContextAttributes(bool shareWithCurrent);

// The X11 window of an SDL window, 0 under any other video driver.
unsigned long X11WindowOf(SDL_Window* window);

// The window gadget of an SDL window, nullptr for none.
void AttachWindowGadget(SDL_Window* window, TGadget* gadget);
TGadget* WindowGadget(std::uint32_t windowId);
