// Welding the corners of a mesh's surfaces that share texture coordinates.
//
//   WeldSurfaceByUV(mesh);                  // corners with equal (u, v) share one vertex
//   int v = FindVertexByUV(surface, 0.5f, 1.0f);   // the lowest such vertex, or -1
//
// WeldSurfaceByUV copies every triangle of a surface into a TTris record, clears the surface and
// adds the triangles back in their order, reusing the first vertex with equal coordinates (set
// 0, compared exactly), so that a shared vertex keeps the position of the corner that made it.
// It takes every record of TrisList, including those made before the call, into the first
// surface it rebuilds, and leaves the list empty. Colours, normals and the second coordinate set
// are not carried over: the new vertices are the kit's defaults and the normals come from
// UpdateNormals.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/kit/ref.h"

class TMesh;
class TSurface;

// One triangle: x, y, z, u, v of each corner.
class TTris {
  public:
    // A record of zeros at the end of TrisList.
    static std::shared_ptr<TTris> New();

    // Takes this record out of TrisList.
    void Remove();

    std::array<float, 5> v0{}, v1{}, v2{};

    static inline std::vector<std::shared_ptr<TTris>> TrisList;

  private:
    TTris() = default;
};

void WeldSurfaceByUV(Ref<TMesh> mesh);
int FindVertexByUV(Ref<TSurface> surface, float u, float v);
