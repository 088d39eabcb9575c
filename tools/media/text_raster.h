// Renders one line of text with FreeType into a coverage map (0..1 per pixel), for the loader's
// word and the contact sheet's labels. Throws std::runtime_error when the font does not load.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> values;  // rows from top to bottom

    float At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

// The text (ASCII) at the given pixel size, with extra space between letters (in pixels),
// cropped to the ink plus one pixel of margin.
Coverage RenderText(const std::filesystem::path& font, int pixelSize, const std::string& text,
                    int letterSpacing);
