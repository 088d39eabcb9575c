// A floating-point picture for the texture painters: rows from top to bottom, channels
// interleaved (RGB or RGBA), values 0..1; values outside are clipped when the file is written.
#pragma once

#include <cstddef>
#include <vector>

struct Image {
    Image(int width, int height, int channels)
        : width(width),
          height(height),
          channels(channels),
          data(static_cast<std::size_t>(width) * height * channels, 0.0f) {}

    float& At(int x, int y, int c) { return data[Index(x, y, c)]; }
    float At(int x, int y, int c) const { return data[Index(x, y, c)]; }
    // Adds light at a pixel whose coordinates wrap around both edges (tiling textures).
    void AddWrapped(int x, int y, int c, float value) {
        At(((x % width) + width) % width, ((y % height) + height) % height, c) += value;
    }

    int width;
    int height;
    int channels;
    std::vector<float> data;

  private:
    std::size_t Index(int x, int y, int c) const {
        return (static_cast<std::size_t>(y) * width + x) * channels + c;
    }
};
