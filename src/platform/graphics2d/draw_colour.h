// SetDrawColor: the one colour of the overlay's drawing, for the 2D layer's lines and shapes,
// for direct GL vertices and as the tint of the glyphs.
//
//   SetDrawColor(0, 128, 255, 1.0f);
//   DrawText("Hello", 10, 10);        // blue glyphs
//
// The colour becomes the 2D layer's colour (each component clamped to 0..255) and the current
// GL colour; with a current graphics the texture environment of the active unit turns to
// GL_BLEND with the colour (r/255, g/255, b/255, a), which tints the white glyphs. Inside a
// line batch (direct_lines.h) only the vertex colour changes: GL takes no texture environment
// change between glBegin and glEnd.
#pragma once

int SetDrawColor(int r, int g, int b, float a);
