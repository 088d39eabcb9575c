/*
 * Fills the GraphicsModeNames table with "width x height" texts from the modes the system reports.
 * One overload gathers the modes and the desktop size, the other filters them, so the filter also
 * works on any given list.
 */
#include "scene/graphics_modes.h"

#include <algorithm>

#include "platform/gui/desktop.h"

int BuildGraphicsModeList() {
    std::vector<GraphicsMode> modes;
    for (int m = 0; m < CountGraphicsModes(); ++m) {
        GraphicsMode mode;
        if (GetGraphicsMode(m, mode.width, mode.height, mode.depth, mode.hertz))
            modes.push_back(mode);
    }
    return BuildGraphicsModeList(modes, GetDesktopWidth(), GetDesktopHeight());
}

int BuildGraphicsModeList(const std::vector<GraphicsMode>& modes, int desktopWidth,
                          int desktopHeight) {
    std::size_t count = 0;
    for (const GraphicsMode& mode : modes) {
        if (count == GraphicsModeNames.size()) break;
        const std::string text = std::to_string(mode.width) + "x" + std::to_string(mode.height);
        const auto stored = GraphicsModeNames.begin() + static_cast<std::ptrdiff_t>(count);
        // Modes that differ only in depth or refresh rate share a text, so 1920x1080 at 60 and 75
        // Hz takes one entry.
        if (mode.height < 720 || std::find(GraphicsModeNames.begin(), stored, text) != stored)
            continue;
        if (mode.width == desktopWidth && mode.height == desktopHeight) {
            DesktopModeWidth = mode.width;
            DesktopModeHeight = mode.height;
        }
        GraphicsModeNames[count++] = text;
    }
    return 0;
}
