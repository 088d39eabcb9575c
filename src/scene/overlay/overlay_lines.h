// Lines in the overlay's pixel coordinates, between Begin2D and End2D.
//
//   BeginLines(0);                   // a line batch of the 2D layer (direct_lines.h)
//   SetDrawColor(0, 255, 0, 1.0f);   // only the vertex colour inside the batch
//   DrawRectLines(10, 10, 100, 50);  // the four edges: eight vertices
//   DrawGLLine(10, 35, 110, 35);
//   EndLines();
//
// DrawGLLine and DrawRectLines only emit vertices; they belong inside a line batch.
#pragma once

#include <array>

struct TLinePoint {
    int x = 0, y = 0;
    bool operator==(const TLinePoint&) const = default;
};

// The vertices of DrawRectLines, pair by pair: top, right, bottom, left.
std::array<TLinePoint, 8> RectLineVertices(int x, int y, int w, int h);

int DrawGLLine(int x1, int y1, int x2, int y2);
int DrawRectLines(int x, int y, int w, int h);
