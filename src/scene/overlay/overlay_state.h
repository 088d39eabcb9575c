// The switch between the 3D kit's GL state and the overlay's 2D drawing, and the overlay's font.
//
//   RenderWorld();
//   Begin2D();                        // pixels, origin top-left, y down; no texture unit on
//   SetDrawColor(0, 128, 255, 1.0f);  // lines, text and the tint of the glyphs (draw_colour.h)
//   SetMediaFont("SMALL");
//   DrawText("Hello", 10, 10);
//   End2D();                          // the GL state as RenderWorld left it
//
// Begin2D keeps the GL state it finds (the 2D layer's pixel_mode.h lists what) and End2D gives
// it back before it hands over to the kit (EnableStates): an overlay leaves nothing behind for
// the next render or the next overlay. The 2D layer's own state (blend mode, scale, font,
// colour) is the caller's to set. Both need the canvas's graphics to be current and the kit's
// GL to be ready (TGlobal); without them they do nothing. Between them the kit's state is not
// valid.
#pragma once

#include <string>

#include "platform/graphics2d/draw_colour.h"

int Begin2D();
int End2D();

// Alpha blending and the image font registered under the key (none: the built-in font).
int SetMediaFont(const std::string& key);
