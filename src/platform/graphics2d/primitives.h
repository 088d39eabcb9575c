// Lines and filled shapes in the current colour and blend mode (draw_state.h).
//
//   DrawRect(10, 10, 100, 20);           // pixels 10..109 across, 10..29 down
//   DrawLine(0, 0, 50, 50);              // 51 pixels, both ends included
//   DrawOval(200, 40, 64, 32);           // the ellipse inside that rectangle
//
// Positions are pixels of the current projection, (0, 0) the top-left corner. The first point of
// a shape stays where it is given; its extent (a rectangle's size, a line's run from its first
// point) is scaled by SetScale.
#pragma once

// Both end points are drawn.
void DrawLine(float x1, float y1, float x2, float y2);
void DrawRect(float x, float y, float width, float height);
void DrawOval(float x, float y, float width, float height);
