// The icon a window shows, as the X server has it (Xlib stays in its own file: its macros clash).
#pragma once

#include <string>
#include <vector>

// The window's _NET_WM_ICON: width, height, then width x height pixels as 0xAARRGGBB, for each
// image it holds; empty when it has none.
std::vector<unsigned long> WindowIconProperty(const std::string& windowId);
