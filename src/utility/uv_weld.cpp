/*
 * Rebuilds each surface from copies of its triangles, merging corners by texture coordinate on the
 * way back in. Rebuild passes the copies through the shared TTris::TrisList, and WeldedVertex
 * decides between reusing and adding a vertex. Normals are recomputed once, after the last
 * surface.
 */
#include "utility/uv_weld.h"

#include <algorithm>
#include <utility>

#include "platform/kit/mesh.h"

namespace {

std::array<float, 5> Corner(Ref<TSurface> s, int triangle, int corner) {
    const int i = TriangleVertex(s, triangle, corner);
    return {VertexX(s, i), VertexY(s, i), VertexZ(s, i), VertexU(s, i), VertexV(s, i)};
}

// Searches the vertices added so far from the start, so the time for a surface grows with
// triangles times distinct coordinates.
int WeldedVertex(Ref<TSurface> s, const std::array<float, 5>& corner) {
    const int found = FindVertexByUV(s, corner[3], corner[4]);
    if (found >= 0) return found;
    return AddVertex(s, corner[0], corner[1], corner[2], corner[3], corner[4], 0);
}

void Rebuild(Ref<TSurface> s) {
    for (int t = 0; t < CountTriangles(s); ++t) {
        auto record = TTris::New();
        record->v0 = Corner(s, t, 0);
        record->v1 = Corner(s, t, 1);
        record->v2 = Corner(s, t, 2);
    }
    // Clearing has to wait until all corners are copied, as Corner reads the vertices it removes.
    ClearSurface(s, 1, 1);
    // Every record is consumed: the list is taken whole, as removing each one in turn would.
    for (const auto& record : std::exchange(TTris::TrisList, {})) {
        const int a = WeldedVertex(s, record->v0);
        const int b = WeldedVertex(s, record->v1);
        const int c = WeldedVertex(s, record->v2);
        AddTriangle(s, a, b, c);
    }
}

}  // namespace

std::shared_ptr<TTris> TTris::New() {
    std::shared_ptr<TTris> record(new TTris());
    TrisList.push_back(record);
    return record;
}

void TTris::Remove() {
    // Matches by address, so another record with equal corners stays.
    std::erase_if(TrisList,
                  [this](const std::shared_ptr<TTris>& entry) { return entry.get() == this; });
}

void WeldSurfaceByUV(Ref<TMesh> mesh) {
    for (int i = 1; i <= CountSurfaces(mesh); ++i) Rebuild(GetSurface(mesh, i));
    UpdateNormals(mesh);
}

int FindVertexByUV(Ref<TSurface> surface, float u, float v) {
    // A NaN coordinate equals nothing, so such a corner gets a vertex of its own.
    for (int i = 0; i < CountVertices(surface); ++i)
        if (VertexU(surface, i) == u && VertexV(surface, i) == v) return i;
    return -1;
}
