// Reading drawn pixels back: the box of the lit pixels of a grab; a plain start for each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/graphics.h"
#include "platform/pixmap/pixmap.h"
#include "support/pixel_box.h"

using LitBox = PixelBox;

inline int Red(int argb) {
    return (argb >> 16) & 255;
}
inline int Green(int argb) {
    return (argb >> 8) & 255;
}
inline int Blue(int argb) {
    return argb & 255;
}

// Pixels whose brightest channel exceeds the threshold.
inline LitBox FindLit(const TPixmap& pixmap, int threshold = 0) {
    return FindPixels(pixmap, [threshold](int r, int g, int b) {
        return std::max({r, g, b}) > threshold;
    });
}

inline std::shared_ptr<TPixmap> GrabAll() {
    return GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
}

inline std::array<int, 4> Edges(const LitBox& box) {
    return {box.left, box.top, box.right, box.bottom};
}

// White, opaque, unscaled drawing in the blend mode on a cleared black canvas.
inline void StartDrawing(int blend) {
    SetBlend(blend);
    SetScale(1.0f, 1.0f);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    SetClsColor(0, 0, 0);
    Cls();
}
