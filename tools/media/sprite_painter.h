// Paints square sprites from a function of the place in the square: x and y run from -1 to 1
// between the edges (y downwards), so hypot(x, y) is the distance from the centre in
// half-sizes, 1 at the middle of each edge.
#pragma once

#include <algorithm>
#include <cmath>

#include "image.h"
#include "parallel.h"

// Every pixel of a size x size picture gets light(x, y) through store(image, px, py, value).
template <typename Light, typename Store>
Image PaintSquare(int size, int channels, const Light& light, const Store& store) {
    Image image(size, size, channels);
    ParallelRows(size, [&](int py) {
        const float y = (py + 0.5f) / (size * 0.5f) - 1.0f;
        for (int px = 0; px < size; ++px) {
            store(image, px, py, light((px + 0.5f) / (size * 0.5f) - 1.0f, y));
        }
    });
    return image;
}

// An RGB sprite of a grey level.
template <typename Light>
Image PaintGreySprite(int size, const Light& light) {
    return PaintSquare(size, 3, light, [](Image& image, int x, int y, float value) {
        for (int c = 0; c < 3; ++c) image.At(x, y, c) = value;
    });
}

// An RGBA sprite that holds its light in colour and alpha alike, each the square root of it:
// the engine shows the same shape whether it blends by the colour, by the alpha or by both.
template <typename Light>
Image PaintLightSprite(int size, const Light& light) {
    return PaintSquare(size, 4, light, [](Image& image, int x, int y, float value) {
        const float root = std::sqrt(std::clamp(value, 0.0f, 1.0f));
        for (int c = 0; c < 4; ++c) image.At(x, y, c) = root;
    });
}
