// The frame buffer of the current graphics: clearing, presenting, reading back.
//
//   Cls();                 // the viewport cleared to the clear colour (draw_state.h)
//   Flip(0);               // FlipHook runs, then the back buffer is shown without waiting
//   auto shot = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
//
// Each does nothing (GrabPixmap: returns nullptr) without a current graphics.
#pragma once

#include <memory>

class TPixmap;

// The colour buffer only.
void Cls();
// Runs the hooks of FlipHook, then presents; sync 0 presents at once, any other value waits for
// the vertical blank where the display lets it be switched (elsewhere it presents at once).
void Flip(int sync);
// The back buffer's pixels of the rectangle (top-left origin, graphics pixels) as an RGBA8888
// pixmap, opaque: a screen has no transparency. Parts outside the graphics read black. nullptr
// for an empty rectangle.
std::shared_ptr<TPixmap> GrabPixmap(int x, int y, int width, int height);
