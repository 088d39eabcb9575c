// Picking: the first pickable triangle along a line.
//
//   EntityPickMode(mesh, 2);                          // pickable by its triangles
//   auto hit = LinePick(x, y, z, dx, dy, dz);          // from (x, y, z) to (x+dx, y+dy, z+dz)
//   if (hit) { float px = PickedX(); ... }             // the world point of the hit
//
// Only visible meshes with a pick mode other than 0 take part; triangles count from both
// sides. The radius is accepted for the callers' sake and the line is always thin. A miss
// gives nullptr and leaves the picked point at (0, 0, 0).
#pragma once

#include <memory>

class TEntity;

std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz,
                                  float radius = 0);
float PickedX();
float PickedY();
float PickedZ();
