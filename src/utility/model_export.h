// Model export: a mesh of the 3D kit as a chunked binary model file (the format LoadAnimMesh
// reads) or as Wavefront OBJ text.
//
//   CreateModelTextureNames();                   // at start-up, with CreateChunkStack()
//   ModelTextureNames[1] = "rock.png";           // entries 1 .. ModelTextureCount; 0 unused
//   bool saved = SaveChunkedModel(mesh, "asteroid.b3d");
//   bool written = SaveOBJ(mesh, "asteroid.obj");
//
// The chunked file holds ModelTextureCount textures named from ModelTextureNames (a name the
// table lacks is empty), one brush per texture ("brush0", "brush1", ...), one node "asteroid"
// and the mesh: every vertex of every surface in one vertex chunk (position, normal, colour as
// fractions of 255 with its alpha, coordinates of set 0, all as stored), then one triangle
// chunk per surface whose brush id is the surface's index from 0, also past the brushes written.
// The OBJ text has v, vn, vt (v negated) and f lines ending in CR LF, numbers as "%#.9g", and
// writes a normal's zero, of either sign, as positive zero.
//
// Both write the whole file or nothing: the result is false, and an earlier file of that name
// stays, for a null mesh, a triangle that names a vertex its surface lacks, a chunk the chunk
// writer refuses, or a failed write.
#pragma once

#include <string>
#include <vector>

#include "platform/kit/ref.h"

class TMesh;

inline int ModelTextureCount = 7;
inline std::vector<std::string> ModelTextureNames;

// ModelTextureNames: ModelTextureCount + 1 empty names.
void CreateModelTextureNames();

bool SaveChunkedModel(Ref<TMesh> mesh, const std::string& path);
// The "MESH" chunk with its vertex and triangle chunks, where the chunk writer stands.
bool WriteMeshChunk(Ref<TMesh> mesh);
bool SaveOBJ(Ref<TMesh> mesh, const std::string& path);
