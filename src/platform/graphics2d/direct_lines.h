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
//
// A figure drawn every frame that seldom changes keeps its lines in a LineArray instead: the
// same lines, pixel for pixel, in one call instead of two per line.
//
//   LineArray rings;
//   rings.Add(0.0f, 0.0f, 10.0f); rings.Add(5.0f, 0.0f, 10.0f);   // pairs of kit vertices
//   Driver2D.SetColor(0, 128, 255);
//   rings.Draw(LINES_UNTEXTURED | LINES_DEPTH_TESTED);           // as a batch with that setup
#pragma once

#include <vector>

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

class LineArray {
  public:
    // A vertex in the kit's left-handed world coordinates; every two make a line.
    void Add(float x, float y, float z);
    void Clear() { xyz_.clear(); }
    bool Empty() const { return xyz_.empty(); }
    // All the lines in the current GL colour, set up as BeginLines(setup) would; outside a
    // batch only.
    void Draw(int setup) const;

  private:
    std::vector<float> xyz_;  // GL's coordinates: z negated
};

// Polygons of later direct GL drawing as outlines (texturing off) or filled again (texturing
// on); the kit's own renders follow Wireframe instead.
void SetPolygonOutlines(int on);
