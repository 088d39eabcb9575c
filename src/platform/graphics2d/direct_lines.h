// Immediate-mode lines that the program gives GL itself, over the rendered world or in the
// overlay's pixels, between the 2D layer's own draws.
//
//   RenderWorld();                          // leaves the camera's matrices current
//   BeginLines(LINES_UNTEXTURED | LINES_DEPTH_TESTED);
//   Driver2D.SetColor(0, 128, 255);         // the current GL colour colours the vertices
//   LineVertex(0.0f, 0.0f, 10.0f);          // kit coordinates: GL gets z negated
//   LineVertex(5.0f, 0.0f, 10.0f);
//   EndLines();
//
//   Begin2D(); BeginLines(0); LineVertex(10, 20); LineVertex(110, 20); EndLines(); End2D();
//
// Every batch draws one pixel wide lines that take the current GL colour (colour material on
// while it lasts). LINES_UNTEXTURED switches texturing off on the first texture unit and mixes
// by alpha, whatever the drawing before left set. LINES_DEPTH_TESTED draws unlit against the
// depth buffer (the world's bodies hide what lies behind them); EndLines then switches
// lighting back on and the depth test off. Between BeginLines and EndLines only vertices and
// colours may be given: GL refuses any other state change there.
#pragma once

inline constexpr int LINES_UNTEXTURED = 1;
inline constexpr int LINES_DEPTH_TESTED = 2;

void BeginLines(int setup);
void EndLines();
// True between BeginLines and EndLines.
bool InsideLines();

// A vertex in the overlay's pixels.
void LineVertex(int x, int y);
// A vertex in the kit's left-handed world coordinates.
void LineVertex(float x, float y, float z);

// Polygons of later direct GL drawing as outlines (texturing off) or filled again (texturing
// on); the kit's own renders follow Wireframe instead.
void SetPolygonOutlines(int on);
