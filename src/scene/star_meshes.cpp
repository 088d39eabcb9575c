/*
 * Builds meshes vertex by vertex: a cube that can be pushed out to a sphere, rings, a grid, a quad
 * and a sphere patch. The rings share one layout, four vertices per segment with the inner pair
 * first and the outer pair after it, so segment i, counted from 1, starts at vertex 4(i - 1). The
 * functions that later change radius or colour rewrite vertices by that layout alone. They
 * therefore need a mesh from the ring builders here, and the vertex order has to stay the same on
 * both sides.
 */
#include "scene/star_meshes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/degrees.h"
#include "platform/core/numeric.h"
#include "platform/kit/transform.h"

namespace {

constexpr int kMaxRingSegments = 360;

// A ring's segment count, segment angle s and half angle h.
struct RingSteps {
    // Members are initialised in declaration order, so n has to come before s and h, which divide
    // by it. The callers also unpack the three by position. A count of 36 gives s = 10 and h = 5
    // degrees.
    int n;
    float s, h;
    // The builders lower the count to 360; the radius update takes it as given.
    RingSteps(int segments, bool capped)
        : n(capped ? std::min(segments, kMaxRingSegments) : segments),
          s(360.0f / static_cast<float>(n)),
          h(180.0f / static_cast<float>(n)) {}
};

// (radius cos a, radius sin a) on the ring's plane.
float RingX(float radius, float angle) {
    return static_cast<float>(radius * CosDeg(angle));
}
float RingY(float radius, float angle) {
    return static_cast<float>(radius * SinDeg(angle));
}

// One face of the cube: an (n+1) x (n+1) grid in the plane z = 0.5.
void AddFaceGrid(TSurface& surface, int n) {
    const float step = 1.0f / static_cast<float>(n);
    // Indices start after the vertices the surface already holds.
    const int first = surface.CountVertices();
    float y = -0.5f;
    for (int r = 0; r <= n; ++r) {
        float x = -0.5f;
        for (int c = 0; c <= n; ++c) {
            surface.AddVertex(x, y, 0.5f, static_cast<float>(c) / static_cast<float>(n),
                              static_cast<float>(r) / static_cast<float>(n));
            x += step;
        }
        y += step;
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // The lower corner of a cell, with rows n + 1 vertices apart. For n = 2, row 1 and
            // column 0 it is 3, and the cell's triangles are 3, 4, 7 and 3, 7, 6.
            const int v = first + r * (n + 1) + c;
            surface.AddTriangle(v, v + 1, v + n + 2);
            surface.AddTriangle(v, v + n + 2, v + n + 1);
        }
}

// The two triangles of ring segment i (from 1).
void AddRingTriangles(TSurface& surface, int i) {
    // Segment 1 has vertices 0 to 3. The outer pair runs against the direction of the inner one,
    // so triangles 2, 1, 0 and 0, 3, 2 join along the edge from 0 to 2.
    const int v = 4 * (i - 1);
    surface.AddTriangle(v + 2, v + 1, v);
    surface.AddTriangle(v, v + 3, v + 2);
}

void ColourRange(Ref<TSurface> surface, int first, int count, int r, int g, int b, float alpha) {
    for (int k = first; k < first + count; ++k) VertexColor(surface, k, r, g, b, alpha);
}

}  // namespace

std::shared_ptr<TMesh> CreateCubeSphere(int n, Ref<TEntity> parent) {
    auto mesh = CreateMesh(parent);
    // The grid step is 1 / n, so a count below 1 returns a mesh without surfaces.
    if (n < 1) return mesh;
    for (int s = 0; s < 6; ++s) CreateSurface(mesh);
    // Every face is laid in the plane z = 0.5. Turning the whole mesh by 90 degrees then carries
    // the finished faces along and clears that plane for the next one; four turns close the sides.
    for (int s = 1; s <= 4; ++s) {
        AddFaceGrid(*GetSurface(mesh, s), n);
        RotateMesh(mesh, 0, 90, 0);
    }
    // Brings an open end of the box to the front for face 5; the half turn in the loop then brings
    // the other end there for face 6.
    RotateMesh(mesh, 0, 90, 90);
    for (int s = 5; s <= 6; ++s) {
        AddFaceGrid(*GetSurface(mesh, s), n);
        RotateMesh(mesh, 180, 0, 0);
    }
    // Centres the cube on the origin, from -1 to 1 on each axis. SpherifyMesh needs the centre
    // there, because it treats positions as directions from the origin.
    FitMesh(mesh, -1, -1, -1, 2, 2, 2, 1);
    RotateMesh(mesh, -90, 0, 0);
    return mesh;
}

// Changes the mesh in place and returns the same one, so that it can wrap the call that builds it.
std::shared_ptr<TMesh> SpherifyMesh(std::shared_ptr<TMesh> mesh) {
    for (int s = 1; s <= CountSurfaces(mesh); ++s) {
        auto surface = GetSurface(mesh, s);
        for (int v = 0; v < CountVertices(surface); ++v) {
            // The normalised position serves as both the new position and the normal: a corner at
            // (1, 1, 1) moves to about (0.577, 0.577, 0.577). A vertex at the origin would have no
            // direction to follow.
            TFormNormal(VertexX(surface, v), VertexY(surface, v), VertexZ(surface, v), nullptr,
                        nullptr);
            const float x = TFormedX(), y = TFormedY(), z = TFormedZ();
            VertexCoords(surface, v, x, y, z);
            VertexNormal(surface, v, x, y, z);
        }
    }
    return mesh;
}

std::shared_ptr<TMesh> CreateRing(Ref<TEntity> parent, float inner, float outer, int n, int fx,
                                  int blend, int r1, int g1, int b1, float a1, int r2, int g2,
                                  int b2, float a2, int flipU) {
    auto mesh = CreateMesh(parent);
    auto surface = CreateSurface(mesh);
    const auto [count, s, h] = RingSteps(n, true);
    for (int i = 1; i <= count; ++i) {
        // The outer edge lies half a segment behind the inner one. With 36 segments the first
        // spans 10 to 20 degrees inside and 5 to 15 outside, the second 20 to 30 and 15 to 25, so
        // neighbours meet along a shared slanted side.
        const float a = static_cast<float>(i) * s;
        const int v = surface->AddVertex(RingX(inner, a), RingY(inner, a), 0, flipU ? 1 : 0, 0);
        surface->AddVertex(RingX(inner, a + s), RingY(inner, a + s), 0, flipU ? 1 : 0,
                           flipU ? 1 : 0);
        surface->AddVertex(RingX(outer, a + h), RingY(outer, a + h), 0, flipU ? 0 : 1,
                           flipU ? 0 : 1);
        surface->AddVertex(RingX(outer, a - h), RingY(outer, a - h), 0, flipU ? 0 : 1, 1);
        ColourRange(surface, v, 2, r1, g1, b1, a1);
        ColourRange(surface, v + 2, 2, r2, g2, b2, a2);
        AddRingTriangles(*surface, i);
    }
    // The second texture set is a flat projection of the positions as built; UpdateRingRadius
    // moves the vertices later but leaves these coordinates alone.
    for (int v = 0; v < surface->CountVertices(); ++v)
        surface->SetTexCoords(v, -VertexX(surface, v), -VertexY(surface, v), 1);
    // A value of 0 leaves the new mesh's own setting in place.
    if (fx > 0) EntityFX(mesh, fx);
    if (blend > 0) EntityBlend(mesh, blend);
    return mesh;
}

int UpdateRingRadius(Ref<TMesh> ring, float inner, float outer, int n) {
    auto surface = GetSurface(ring, 1);
    if (!surface || n < 1) return 0;
    // The count is not lowered here, so n must not exceed the number of segments the ring holds: a
    // ring asked for 400 has 360, and the indices for 400 would run past its last vertex.
    const auto [count, s, h] = RingSteps(n, false);
    for (int i = 1; i <= count; ++i) {
        const float a = static_cast<float>(i) * s;
        const int v = 4 * (i - 1);
        surface->SetPosition(v, RingX(inner, a), RingY(inner, a), 0);
        surface->SetPosition(v + 1, RingX(inner, a + s), RingY(inner, a + s), 0);
        surface->SetPosition(v + 2, RingX(outer, a + h), RingY(outer, a + h), 0);
        surface->SetPosition(v + 3, RingX(outer, a - h), RingY(outer, a - h), 0);
    }
    return 0;
}

int SetRingColors(Ref<TMesh> ring, int r1, int g1, int b1, float a1, int r2, int g2, int b2,
                  float a2) {
    auto surface = GetSurface(ring, 1);
    // The vertex count gives the segments, 144 vertices making 36, so the caller need not pass
    // them.
    const int n = CountVertices(surface) / 4;
    for (int i = 1; i <= n; ++i) {
        const int v = 4 * (i - 1);
        ColourRange(surface, v, 2, r1, g1, b1, a1);
        ColourRange(surface, v + 2, 2, r2, g2, b2, a2);
    }
    return 0;
}

namespace {

// Copies vertex v+1's colour of every segment onto the pair from v + offset.
void CopyRingColors(Ref<TMesh> ring, float alpha, int offset) {
    auto surface = GetSurface(ring, 1);
    const int n = std::min(kMaxRingSegments, CountVertices(surface) / 4);
    for (int i = 1; i <= n; ++i) {
        const int v = 4 * (i - 1);
        // Read before the writes below: with offset 0 the second of them falls on the source
        // vertex itself.
        const float r = VertexRed(surface, v + 1), g = VertexGreen(surface, v + 1),
                    b = VertexBlue(surface, v + 1);
        VertexColor(surface, v + offset, r, g, b, alpha);
        VertexColor(surface, v + offset + 1, r, g, b, alpha);
    }
}

}  // namespace

int CopyRingColorsA(Ref<TMesh> ring, float alpha) {
    // The source vertex belongs to the inner pair, so the inner edge keeps its colour and takes
    // the new alpha.
    CopyRingColors(ring, alpha, 0);
    return 0;
}

int CopyRingColorsB(Ref<TMesh> ring, float alpha) {
    // The inner colour is carried to the outer edge, with an alpha of its own.
    CopyRingColors(ring, alpha, 2);
    return 0;
}

std::shared_ptr<TMesh> CreateGrid(Ref<TEntity> parent, float columns, float rows, int r, int g,
                                  int b, float alpha) {
    auto mesh = CreateMesh(parent);
    auto surface = CreateSurface(mesh);
    // Only whole cells are built: 2.5 columns give a last column of 1, so two cells, which span x
    // from -1.25 to 0.75.
    const int lastColumn = TruncToInt(columns - 1);
    const int lastRow = TruncToInt(rows - 1);
    for (int i = 0; i <= lastColumn; ++i)
        for (int j = 0; j <= lastRow; ++j) {
            // Cells are one unit wide and share no vertices. With 4 columns the first starts at x
            // = -2; rows count downwards from rows / 2.
            const float x0 = static_cast<float>(i) - columns / 2;
            const float y0 = rows / 2 - static_cast<float>(j);
            const float u0 = static_cast<float>(i) / columns,
                        u1 = static_cast<float>(i + 1) / columns;
            const float v0 = static_cast<float>(j) / rows, v1 = static_cast<float>(j + 1) / rows;
            const int topLeft = surface->AddVertex(x0, y0, 0, u0, v0);
            const int bottomLeft = surface->AddVertex(x0, y0 - 1, 0, u0, v1);
            const int bottomRight = surface->AddVertex(x0 + 1, y0 - 1, 0, u1, v1);
            const int topRight = surface->AddVertex(x0 + 1, y0, 0, u1, v0);
            surface->AddTriangle(topRight, topLeft, bottomLeft);
            surface->AddTriangle(bottomRight, topRight, bottomLeft);
            // Indices rise in the order of the four AddVertex calls, so topLeft to topRight covers
            // the cell. Adding the corners in another order would break this range.
            for (int v = topLeft; v <= topRight; ++v) {
                surface->SetColour(v, r, g, b, alpha);
                // The normals fan out from (0, 0, 1) in the middle to 1 or -1 in x and y at the
                // corners: x = -2 of 4 columns gives -1. They are not of unit length.
                surface->SetNormal(v, 2 * VertexX(surface, v) / columns,
                                   2 * VertexY(surface, v) / rows, 1);
            }
        }
    return mesh;
}

std::shared_ptr<TMesh> CreateColorQuad(int r, int g, int b, float alpha, int fx) {
    auto mesh = CreateMesh();
    auto surface = CreateSurface(mesh);
    surface->AddVertex(-0.5f, 0.5f, 0, 1, 0);
    surface->AddVertex(0.5f, 0.5f, 0, 0, 0);
    surface->AddVertex(-0.5f, -0.5f, 0, 1, 1);
    surface->AddVertex(0.5f, -0.5f, 0, 0, 1);
    ColourRange(surface, 0, 4, r, g, b, alpha);
    // The vertices run row by row, not around the edge as in TQuad, so the two triangles share the
    // diagonal from 1 to 2.
    surface->AddTriangle(0, 1, 2);
    surface->AddTriangle(3, 2, 1);
    EntityFX(mesh, fx);
    return mesh;
}

std::shared_ptr<TMesh> CreateSpherePatch(int n, Ref<TEntity> parent, float e0, float e1, float a0,
                                         float a1, float radius, float rowFactor, float uSpan) {
    auto mesh = CreateMesh(parent);
    auto surface = CreateSurface(mesh);
    // Unlike CreateCubeSphere, this returns with one empty surface already made.
    if (n < 1) return mesh;
    // Fewer than one row would divide by zero.
    const int m = std::max(1, TruncToInt(rowFactor * static_cast<float>(n)));
    const float azimuthStep = (a1 - a0) / static_cast<float>(m);
    const float elevationStep = (e1 - e0) / static_cast<float>(n);
    float az = a0;
    for (int i = 0; i <= m; ++i) {
        // The last step takes the limit itself, since the summed steps may miss it by a rounding
        // error.
        if (i == m) az = a1;
        float el = e0;
        for (int j = 0; j <= n; ++j) {
            // This also matters for the pole: a sum ending just short of 90 would miss the exact
            // comparison below.
            if (j == n) el = e1;
            float dx = 0, dy = 0, dz = 0;
            // The tangent has no finite value at 90 degrees, so the direction is set straight up
            // or down.
            if (std::fabs(el) == 90) {
                dy = el > 0 ? 1.0f : -1.0f;
            } else {
                // The horizontal part (sin, cos) has length 1, so the tangent as height gives the
                // wanted elevation: azimuth 0 and elevation 45 become (0, 1, 1), normalised to
                // about (0, 0.707, 0.707).
                const double x = SinDeg(az), y = TanDeg(el), z = CosDeg(az);
                const double length = std::sqrt(x * x + y * y + z * z);
                dx = static_cast<float>(x / length);
                dy = static_cast<float>(y / length);
                dz = static_cast<float>(z / length);
            }
            const int v =
                surface->AddVertex(radius * dx, radius * dy, radius * dz,
                                   1 - static_cast<float>(i) * uSpan / static_cast<float>(m),
                                   1 - static_cast<float>(j) / static_cast<float>(n));
            surface->SetNormal(v, dx, dy, dz);
            // The second set depends on the angles, not on the patch's limits, so neighbouring
            // patches continue one texture. Elevation 0 maps to 0.5, azimuth 0 to 1.
            surface->SetTexCoords(v, (az + 180) / 360 + 0.5f, (el + 90) / 180, 1);
            if (i > 0 && j > 0) {
                // c is the vertex just added and p its partner one azimuth step back. For n = 2, i
                // = 1 and j = 1 they are 4 and 1, giving triangles 4, 0, 3 and 4, 1, 0.
                const int c = i * (n + 1) + j, p = (i - 1) * (n + 1) + j;
                surface->AddTriangle(c, p - 1, c - 1);
                surface->AddTriangle(c, p, p - 1);
            }
            el += elevationStep;
        }
        az += azimuthStep;
    }
    return mesh;
}

namespace {

// Vertices 4k .. 4k+3 of a solid ring: inner at c - s and c + s, outer at o1 and o2.
void LaySolidSegment(TSurface& surface, int v, float inner, float outer, float innerFrom,
                     float innerTo, float outerFirst, float outerSecond) {
    surface.SetPosition(v, RingX(inner, innerFrom), RingY(inner, innerFrom), 0);
    surface.SetPosition(v + 1, RingX(inner, innerTo), RingY(inner, innerTo), 0);
    surface.SetPosition(v + 2, RingX(outer, outerFirst), RingY(outer, outerFirst), 0);
    surface.SetPosition(v + 3, RingX(outer, outerSecond), RingY(outer, outerSecond), 0);
}

}  // namespace

std::shared_ptr<TMesh> CreateRingSolid(Ref<TEntity> parent, int n, float inner, float outer, int fx,
                                       int r, int g, int b, float alpha) {
    auto mesh = CreateMesh(parent);
    auto surface = CreateSurface(mesh);
    const auto [count, s, h] = RingSteps(n, true);
    for (int i = 1; i <= count; ++i) {
        const float a = static_cast<float>(i) * s;
        // The vertices are created at the origin and then placed by LaySolidSegment, which
        // UpdateRingSolid uses as well.
        const int v = surface->AddVertex(0, 0, 0, 0, 0);
        surface->AddVertex(0, 0, 0, 0, 0);
        surface->AddVertex(0, 0, 0, 1, 1);
        surface->AddVertex(0, 0, 0, 1, 1);
        // The inner edge spans two steps, so neighbours overlap there: with 36 segments the first
        // covers 0 to 20 degrees inside and 5 to 15 outside, the second 10 to 30 and 15 to 25.
        LaySolidSegment(*surface, v, inner, outer, a - s, a + s, a + h, a - h);
        ColourRange(surface, v, 4, r, g, b, alpha);
        AddRingTriangles(*surface, i);
    }
    EntityFX(mesh, fx);
    return mesh;
}

int UpdateRingSolid(Ref<TMesh> ring, int n, float inner, float outer, int fx, int r, int g, int b,
                    float alpha) {
    auto surface = GetSurface(ring, 1);
    if (!surface) return 0;
    // No vertices are added here, so n must not exceed the count given to CreateRingSolid; both
    // lower it to 360.
    const auto [count, s, h] = RingSteps(n, true);
    for (int k = 0; k < count; ++k) {
        // k starts at 0 where the builder starts at 1, which sets the segments back by one step.
        // The outer edge now spans two steps as well: with 36 segments the first covers -10 to 10
        // degrees on both edges.
        const float c = static_cast<float>(k) * s;
        LaySolidSegment(*surface, 4 * k, inner, outer, c - s, c + s, c + s, c - s);
        ColourRange(surface, 4 * k, 4, r, g, b, alpha);
    }
    for (int v = 0; v < surface->CountVertices(); ++v)
        surface->SetTexCoords(v, VertexX(surface, v), VertexZ(surface, v), 1);
    EntityFX(ring.get(), fx);
    return 0;
}
