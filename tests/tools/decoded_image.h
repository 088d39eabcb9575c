// Reads a PNG or JPEG file into 8-bit pixels for the media tests; the file's own channel count
// (3 or 4) is kept. Throws std::runtime_error with the path when the file does not decode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;  // rows from top to bottom

    std::uint8_t At(int x, int y, int c) const {
        return pixels[(static_cast<std::size_t>(y) * width + x) * channels + c];
    }
    // The mean of the colour channels at a pixel, 0..255.
    float Grey(int x, int y) const { return (At(x, y, 0) + At(x, y, 1) + At(x, y, 2)) / 3.0f; }
};

DecodedImage DecodeImage(const std::filesystem::path& path);
