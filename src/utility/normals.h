// Normals of triangles, vertices and height-map cells.
//
//   float nz = TriangleNormalZ(surface, 0);          // unnormalised: twice the area long
//   auto c = TriangleCenterNormal(surface, 0);       // centre x, y, z, unit normal x, y, z
//   int rgb = HeightmapNormalColor(map, 1024, 1024, x, y, 1.0f, 0);   // a normal-map texel
//   CreateSmoothingTables();                         // at start-up
//   SmoothNormals(mesh);                             // normals and colours from the faces
//
// A zero-length normal (a degenerate triangle, a zero vertex normal, a vertex that no triangle
// uses) stays zero instead of being divided by its length. SmoothNormals works in the
// smoothing tables: a surface of more vertices or triangles than they hold, or with a vertex
// used by more than kVertexFaceSlots triangle corners, is left as it was and the result is
// false. Triangle corners that name a vertex the surface lacks read as the kit gives them
// (position 0) and add to no vertex.
#pragma once

#include <array>
#include <vector>

#include "platform/kit/ref.h"

class TBank;
class TMesh;
class TSurface;

inline constexpr int kVertexFaceSlots = 32;

// The face normal of each triangle of the surface being smoothed, by triangle index.
inline std::vector<float> FaceNormalX, FaceNormalY, FaceNormalZ;
// The triangles listed for each vertex: VertexFaceCount[v] of them, in the order found, at
// VertexFaceList[v * kVertexFaceSlots + slot].
inline std::vector<int> VertexFaceCount;
inline std::vector<int> VertexFaceList;

// FaceNormalX, FaceNormalY, FaceNormalZ and VertexFaceCount of 32768 entries, VertexFaceList of
// 32768 x kVertexFaceSlots, all 0.
void CreateSmoothingTables();

// (q - p) x (r - q) of the triangle's corners p, q, r, in Float.
float TriangleNormalX(Ref<TSurface> surface, int triangle);
float TriangleNormalY(Ref<TSurface> surface, int triangle);
float TriangleNormalZ(Ref<TSurface> surface, int triangle);
std::array<float, 6> TriangleCenterNormal(Ref<TSurface> surface, int triangle);

// The packed RGB (alpha byte 0) of the normal of cell (x, y) of a byte map, from its neighbours
// held at the map's edges; scale divides the normal's z before it is made unit length again
// (0 leaves it). mode != 0 turns the red over.
int HeightmapNormalColor(const TBank& bank, int width, int height, int x, int y, float scale,
                         int mode);

// Every vertex normal times 1 / its length (the reciprocal in double precision).
void NormalizeVertexNormals(Ref<TMesh> mesh);
// Every vertex normal divided by its length.
void NormalizeVertexNormalsDiv(Ref<TMesh> mesh);
// Each vertex gets the unit sum of the face normals of its triangles (larger triangles weigh
// more) as its normal and (n + 1) * 127.5 as its colour, with alpha 1.
bool SmoothNormals(Ref<TMesh> mesh);
