// The list of graphics modes of at least 720 lines, as "widthxheight" texts.
//
//   BuildGraphicsModeList();          // fills GraphicsModeNames from index 0
//   GraphicsModeNames[0];             // "1280x720", say; unused entries are empty
//
// Modes differing only in depth or refresh rate give one entry, in the driver's order; the list
// stops at 999 entries. The mode that equals the desktop size is kept in DesktopModeWidth and
// DesktopModeHeight. Without a display there are no modes and nothing is written.
#pragma once

#include <array>
#include <string>
#include <vector>

inline std::array<std::string, 999> GraphicsModeNames;
inline int DesktopModeWidth = 0;
inline int DesktopModeHeight = 0;

struct GraphicsMode {
    int width = 0, height = 0, depth = 0, hertz = 0;
};

// From the display's modes and desktop size.
int BuildGraphicsModeList();
// The same from the modes and desktop size given.
int BuildGraphicsModeList(const std::vector<GraphicsMode>& modes, int desktopWidth,
                          int desktopHeight);
