// Handing GL over from 3D rendering to drawing in pixels on top of it, and back.
//
//   RenderWorld();
//   EnterPixelMode(1920, 1080);   // saves the GL state; then pixels, origin top-left, y down
//   DrawText("Hello", 10, 10);    // the 2D layer and direct lines (direct_lines.h)
//   LeavePixelMode();             // the GL state as EnterPixelMode found it
//
// EnterPixelMode saves what drawing in pixels may change: the enables, every texture unit's
// binding, environment and texture coordinate generation, the active unit's texture matrix,
// the projection and modelview matrices, the active unit itself, blending, the current colour,
// lighting, the polygon mode, the line width, the viewport, the scissor box and the pixel
// store. A second call before LeavePixelMode sets the pixel state again and keeps what the
// first one saved. The pixel state: lighting, depth test, scissor test, fog and culling off;
// the texture matrix an identity, the projection orthographic over the current graphics, the
// modelview an identity; the 2D layer's viewport applied again; texturing off on every unit
// and unit 0 active; the GL viewport and scissor box over width x height pixels.
// LeavePixelMode switches texturing off on the active unit and gives back what was saved;
// without a saved state it only switches texturing off. Both need the GL context current.
#pragma once

void EnterPixelMode(int width, int height);
void LeavePixelMode();
