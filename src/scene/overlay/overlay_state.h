// The switch between the 3D kit's GL state and the overlay's 2D drawing, and the overlay's colour.
//
//   RenderWorld();
//   Begin2D();                        // pixels, origin top-left, y down; no texture unit on
//   SetDrawColor(0, 128, 255, 1.0f);  // lines, text and the tint of the glyphs
//   DrawText("Hello", 10, 10);
//   End2D();                          // the GL state as RenderWorld left it
//
// Begin2D keeps the GL state it finds (matrices, enables, texture units and their environments,
// blend, polygon mode, viewport, scissor, colour) and End2D gives it back before it hands over
// to the kit (EnableStates): an overlay leaves nothing behind for the next render or the next
// overlay. The 2D layer's own state (blend mode, scale, font, colour) is the caller's to set.
// Both need the canvas's graphics to be current and the kit's GL to be ready (TGlobal); without
// them they do nothing. Between them the kit's state is not valid.
#pragma once

#include <string>

int Begin2D();
int End2D();

// The colour (0..255 each, clamped) of the 2D layer's drawing and of direct GL vertices, and the
// texture environment's blend colour (r/255, g/255, b/255, a) that tints the glyphs. Between
// BeginGLLines and EndGLLines only the vertex colour changes: GL takes no texture-environment
// change inside glBegin/glEnd.
int SetDrawColor(int r, int g, int b, float a);

// Alpha blending and the image font registered under the key (none: the built-in font).
int SetMediaFont(const std::string& key);
