// What a window shows, as the X server has it (Xlib stays out of the tests: its macros clash).
#pragma once

#include <string>

// The pixel at (x, y) of the X window as 0xRRGGBB; ~0 when it cannot be read.
unsigned long ShownPixel(const std::string& windowId, int x, int y);
