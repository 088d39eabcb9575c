// A pixmap drawn straight into the frame buffer, pixel for pixel.
//
//   DrawPixmapGL(pixmap, 40, 30);   // its top-left pixel at (40, 30) of the canvas
//
// Over the 2D layer's pixel set-up the offset counts from the top-left corner, right and down.
// A pixmap of another format than RGBA8888 is drawn from an RGBA8888 copy. What it leaves set
// in GL: see DrawDirectPixels (platform/graphics2d/direct_pixels.h). No pixmap draws nothing.
#pragma once

#include "platform/kit/ref.h"

class TPixmap;

void DrawPixmapGL(Ref<const TPixmap> pixmap, int x, int y);
