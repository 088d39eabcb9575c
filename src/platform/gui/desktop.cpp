/*
 * Reports the size and modes of the first display and warps the pointer, with StartVideo run ahead
 * of the SDL queries so that a caller needs no window first.
 */
#include "platform/gui/desktop.h"

#include "platform/gui/graphics.h"
#include "platform/gui/native_window.h"

namespace {

SDL_DisplayMode DesktopMode() {
    SDL_DisplayMode mode{};
    if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return SDL_DisplayMode{};
    return mode;
}

}  // namespace

int GetDesktopWidth() {
    return DesktopMode().w;
}
int GetDesktopHeight() {
    return DesktopMode().h;
}

int CountGraphicsModes() {
    if (!StartVideo()) return 0;
    const int count = SDL_GetNumDisplayModes(0);
    return count > 0 ? count : 0;
}

bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz) {
    SDL_DisplayMode mode{};
    // CountGraphicsModes also starts the video driver here; without a display it gives 0, so even
    // index 0 is refused before SDL is asked.
    if (index < 0 || index >= CountGraphicsModes() || SDL_GetDisplayMode(0, index, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    depth = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    hertz = mode.refresh_rate;
    return true;
}

void TSystemDriver::MoveMouse(int x, int y) {
    if (!StartVideo()) return;
    if (const TGraphics* graphics = CurrentGraphics()) {
        graphics->MovePointer(x, y);
    } else {
        SDL_WarpMouseGlobal(x, y);
    }
}
