// Vertex colours of meshes and surfaces of the 3D kit: one colour or alpha for every vertex, and
// a stored copy of a mesh's colours to recompute them from with a contrast factor.
//
//   CreateVertexColorTable();               // at start-up: 65536 entries
//   StoreVertexColors(mesh);
//   FadeVertexColors(mesh, 0.5f);           // every channel halfway to 127.5; alpha 1
//   SetMeshVertexColors(mesh, 255, 0, 0, 1);
//
// VertexColorTable holds a packed colour per vertex index within a surface: for a mesh of
// several surfaces, entry j holds the colour of the last surface that has a vertex j, and
// FadeVertexColors recolours vertex j of every surface from it. The packed alpha byte is 1 only
// for an alpha of exactly 1. A surface with more vertices than the table has entries is left
// out (its colours are neither stored nor changed) and the result is false.
#pragma once

#include <vector>

#include "platform/kit/ref.h"

class TMesh;
class TSurface;

inline std::vector<int> VertexColorTable;

// VertexColorTable: 65536 entries, all 0.
void CreateVertexColorTable();

bool StoreVertexColors(Ref<TMesh> mesh);
// Each channel c becomes 127.5 + 127.5 * (c - 127.5) / 128 * factor, unrounded: factor 1 squeezes
// the stored colour by 255/256 about 127.5, 0 gives 127.5, a negative factor inverts it.
bool FadeVertexColors(Ref<TMesh> mesh, float factor);
void SetMeshVertexColors(Ref<TMesh> mesh, int red, int green, int blue, float alpha);
// Every vertex keeps its red, green and blue.
void SetMeshVertexAlpha(Ref<TMesh> mesh, float alpha);
void SetSurfaceVertexColors(Ref<TSurface> surface, int red, int green, int blue, float alpha);
