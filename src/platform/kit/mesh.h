// Meshes: entities drawn from their surfaces.
//
//   auto mesh = CreateMesh();                 // under the world root
//   auto surface = CreateSurface(mesh);
//   ... AddVertex / AddTriangle (surface.h) ...
//   auto first = GetSurface(mesh, 1);        // surfaces count from 1
//   FitMesh(mesh, -1, -1, -1, 2, 2, 2, 1);   // into the box, keeping the proportions
//   RotateMesh(mesh, 0, 90, 0);              // turns positions and normals, not coordinates
//
// Mesh operations change the vertices themselves, in the mesh's own space.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/entity.h"
#include "platform/kit/surface.h"

// The back end's note of the ball inside a mesh, with the surfaces and revisions it came from.
struct MeshBall {
    std::vector<std::pair<const TSurface*, std::uint64_t>> from;
    std::optional<SurfaceBall> ball;
};

class TMesh : public TEntity {
  public:
    std::vector<std::shared_ptr<TSurface>> surfaces;
    MeshBall ball;
};

std::shared_ptr<TMesh> CreateMesh(Ref<TEntity> parent = nullptr);
int CountSurfaces(Ref<TMesh> mesh);
// Surface index (from 1); nullptr out of range.
std::shared_ptr<TSurface> GetSurface(Ref<TMesh> mesh, int index);

// Smooth normals: each vertex gets the normalised sum of the normals of its triangles.
void UpdateNormals(Ref<TMesh> mesh);
// Scales and moves every vertex so that the mesh's bounding box fills the box; with uniform
// != 0 one scale serves all axes and the mesh is centred in the box.
void FitMesh(Ref<TMesh> mesh, float x, float y, float z, float width, float height, float depth,
             int uniform = 0);
void RotateMesh(Ref<TMesh> mesh, float pitch, float yaw, float roll);
// A sphere of radius 1 with segments rings (at least 2) and 2 x segments sides.
std::shared_ptr<TMesh> CreateSphere(int segments = 8, Ref<TEntity> parent = nullptr);
