// Pixels the program writes into the frame buffer itself, past the textures and the 2D layer's
// own draws.
//
//   DrawDirectPixels(*pixmap, 40, 30);   // the pixmap's top-left pixel at (40, 30)
//
// The pixmap is placed with the current matrices' origin as the raster position and moved from
// there by (x, y) pixels, right and down: over the pixel set-up of graphics.h (and after
// EnterPixelMode) the origin is the top-left corner. Rows go downward from the top row, one
// frame buffer pixel per pixmap pixel, through the fragment state in force (blending, say).
// What it sets stays set: texturing off on the active unit, a pixel zoom of (1, -1) and the
// unpack row length of the pixmap. Nothing is drawn without a current graphics, or for a
// pixmap that is not RGBA8888 (the bytes are read as four-byte RGBA): false then.
#pragma once

class TPixmap;

bool DrawDirectPixels(const TPixmap& pixmap, int x, int y);
