// The desktop: its size, the display's modes, and the pointer.
//
//   int width = GetDesktopWidth();             // 0 when there is no display
//   TSystemDriver::MoveMouse(width / 2, 100);  // in the current graphics' canvas pixels
//
// Each call starts the window system's video driver when it is not running yet; without a
// display the sizes and the mode count are 0 and MoveMouse does nothing.
#pragma once

int GetDesktopWidth();
int GetDesktopHeight();

// The modes of the first display, in the window system's order.
int CountGraphicsModes();
// False (and nothing written) for an index outside 0 .. CountGraphicsModes() - 1.
bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz);

class TSystemDriver {
  public:
    // The pointer to (x, y) of the current graphics' canvas; without a current graphics, to
    // (x, y) of the desktop.
    static void MoveMouse(int x, int y);
};
