// The procedural star meshes: vertex and triangle layouts, positions, colours, coordinates.
#include "scene/star_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/degrees.h"
#include "platform/kit/kit_test_support.h"

namespace {

using StarMeshes = FreshWorld;

// The axis on which every vertex of the surface has the same coordinate, and that coordinate.
struct Face {
    int axis = -1;
    float value = 0;
};

// Tries x, y and z in turn and takes the first axis on which each vertex lies within 0.00001 of
// vertex 0. If there is none, the returned axis is -1 and fails the comparisons in the tests. The
// surface needs at least one vertex, because the first position is read before the count is looked
// at.
Face FaceOf(Ref<TSurface> surface) {
    for (int axis = 0; axis < 3; ++axis) {
        const float first = surface->Positions()[axis];
        bool constant = true;
        for (int v = 0; v < CountVertices(surface) && constant; ++v)
            constant = std::fabs(surface->Positions()[3 * v + axis] - first) < 1e-5f;
        if (constant) return {axis, first};
    }
    return {};
}

TEST_F(StarMeshes, CubeSphereOfSixtyFourCellsHasTheFacesInOrder) {
    auto mesh = CreateCubeSphere(64);
    ASSERT_EQ(CountSurfaces(mesh), 6);
    int vertices = 0, triangles = 0;
    for (int s = 1; s <= 6; ++s) {
        vertices += CountVertices(GetSurface(mesh, s));
        triangles += CountTriangles(GetSurface(mesh, s));
        // Neighbouring cells share their grid points, so 64 cells need 65 a side, but the faces
        // share none with each other: 6 × 65 × 65 = 25350 vertices. Two triangles a cell give 6 ×
        // 64 × 64 × 2 = 49152.
        EXPECT_EQ(CountVertices(GetSurface(mesh, s)), 65 * 65);
    }
    EXPECT_EQ(vertices, 25350);
    EXPECT_EQ(triangles, 49152);
    // Surfaces 1 to 4 around the vertical axis, then the caps at y = +1 and y = -1.
    for (int s = 1; s <= 4; ++s) {
        const Face face = FaceOf(GetSurface(mesh, s));
        EXPECT_TRUE(face.axis == 0 || face.axis == 2) << "surface " << s;
        EXPECT_NEAR(std::fabs(face.value), 1.0f, 1e-5f) << "surface " << s;
    }
    const Face top = FaceOf(GetSurface(mesh, 5)), bottom = FaceOf(GetSurface(mesh, 6));
    EXPECT_EQ(top.axis, 1);
    EXPECT_NEAR(top.value, 1.0f, 1e-5f);
    EXPECT_EQ(bottom.axis, 1);
    EXPECT_NEAR(bottom.value, -1.0f, 1e-5f);
    // The four side faces are four different sides.
    int sides = 0;
    for (int s = 1; s <= 4; ++s) {
        const Face face = FaceOf(GetSurface(mesh, s));
        // Gives each side its own bit: the axis is 0 or 2, and adding the sign makes -x bit 0, +x
        // bit 1, -z bit 2 and +z bit 3. Two surfaces on the same side would set one bit twice and
        // leave a gap in the mask.
        sides |= 1 << (face.axis + (face.value > 0 ? 1 : 0));
    }
    EXPECT_EQ(sides, 0b1111);
    // Each vertex keeps the coordinates of its grid position.
    auto first = GetSurface(mesh, 1);
    // A grid row is 65 vertices long, so index 65 * 3 + 5 = 200 is column 5 of row 3. U counts the
    // columns and V the rows, each divided by the 64 cells.
    EXPECT_FLOAT_EQ(VertexU(first, 65 * 3 + 5), 5.0f / 64);
    EXPECT_FLOAT_EQ(VertexV(first, 65 * 3 + 5), 3.0f / 64);
    EXPECT_EQ(TriangleVertex(first, 0, 0), 0);
    EXPECT_EQ(TriangleVertex(first, 0, 1), 1);
    EXPECT_EQ(TriangleVertex(first, 0, 2), 66);
    EXPECT_EQ(TriangleVertex(first, 1, 2), 65);
}

TEST_F(StarMeshes, CubeFacesPointOutwards) {
    auto mesh = CreateCubeSphere(4);
    for (int s = 1; s <= 6; ++s) {
        auto surface = GetSurface(mesh, s);
        const auto& p = surface->Positions();
        const auto corner = [&](int k) {
            const int v = TriangleVertex(surface, 0, k);
            return Vec3{p[3 * v], p[3 * v + 1], p[3 * v + 2]};
        };
        // The kit's front is where (b - a) x (c - a) points; the centre lies behind it.
        const Vec3 a = corner(0), normal = (corner(1) - a).Cross(corner(2) - a);
        // The cube is centred on the origin, so corner a is also the vector from the centre to the
        // face. A positive dot product means that the normal leads away from the centre; swapping
        // two indices of the triangle would turn its sign.
        EXPECT_GT(normal.Dot(a), 0) << "surface " << s;
    }
}

// With one cell a face the cube consists of corners only, at (±1, ±1, ±1) with length √3. Dividing
// by that length puts each coordinate at ±1/√3, about 0.577, and on the unit sphere the normal
// equals the position. Corners are stored once per face, hence 6 × 4 = 24 vertices.
TEST_F(StarMeshes, SpherifiedUnitCubeHasItsCornersOnTheUnitSphere) {
    auto mesh = SpherifyMesh(CreateCubeSphere(1));
    int vertices = 0;
    const float third = 1 / std::sqrt(3.0f);
    for (int s = 1; s <= CountSurfaces(mesh); ++s) {
        auto surface = GetSurface(mesh, s);
        for (int v = 0; v < CountVertices(surface); ++v, ++vertices) {
            EXPECT_NEAR(std::fabs(VertexX(surface, v)), third, 1e-6f);
            EXPECT_NEAR(std::fabs(VertexY(surface, v)), third, 1e-6f);
            EXPECT_NEAR(std::fabs(VertexZ(surface, v)), third, 1e-6f);
            EXPECT_FLOAT_EQ(VertexNX(surface, v), VertexX(surface, v));
            EXPECT_FLOAT_EQ(VertexNY(surface, v), VertexY(surface, v));
            EXPECT_FLOAT_EQ(VertexNZ(surface, v), VertexZ(surface, v));
        }
    }
    EXPECT_EQ(vertices, 24);
}

// Builds a ring that is white on both edges, with alpha 1 on the inner edge and 0 on the outer, so
// that the two vertex pairs of a segment can be told apart by their alpha.
std::shared_ptr<TMesh> WhiteRing(float inner, float outer, int n, int fx = 35, int blend = 3,
                                 int flipU = 0) {
    return CreateRing(nullptr, inner, outer, n, fx, blend, 255, 255, 255, 1.0f, 255, 255, 255, 0.0f,
                      flipU);
}

TEST_F(StarMeshes, RingSegmentCountsAreCappedAt360) {
    struct Case {
        int segments, vertices, triangles;
    };
    // Each segment owns four vertices and two triangles, so 36 segments give 144 and 72. A request
    // for 400 is cut to 360 and must yield the same counts as 360 itself.
    for (const Case c : {Case{400, 1440, 720}, Case{360, 1440, 720}, Case{36, 144, 72}}) {
        auto ring = WhiteRing(1, 2, c.segments);
        ASSERT_EQ(CountSurfaces(ring), 1);
        EXPECT_EQ(CountVertices(GetSurface(ring, 1)), c.vertices) << c.segments;
        EXPECT_EQ(CountTriangles(GetSurface(ring, 1)), c.triangles) << c.segments;
    }
}

// With 36 segments a step is 10 degrees. Segment k, counted from 1, starts at vertex 4 * (k - 1).
// Its inner pair lies at 10k and 10k + 10 degrees, its outer pair at 10k + 5 and 10k - 5, so the
// outer edge trails the inner one by half a step.
TEST_F(StarMeshes, RingLayoutPerSegment) {
    auto ring = WhiteRing(1.0f, 1.5f, 36);
    auto s = GetSurface(ring, 1);
    // Segment 2: inner pair at 20 and 30 degrees, outer pair at 25 and 15.
    const struct {
        int vertex;
        float radius, angle, u, v;
    } expected[] = {
        {4, 1.0f, 20, 0, 0}, {5, 1.0f, 30, 0, 0}, {6, 1.5f, 25, 1, 1}, {7, 1.5f, 15, 1, 1}};
    for (const auto& e : expected) {
        EXPECT_NEAR(VertexX(s, e.vertex), e.radius * CosDeg(e.angle), 1e-6) << e.vertex;
        EXPECT_NEAR(VertexY(s, e.vertex), e.radius * SinDeg(e.angle), 1e-6) << e.vertex;
        EXPECT_EQ(VertexZ(s, e.vertex), 0);
        EXPECT_EQ(VertexU(s, e.vertex), e.u);
        EXPECT_EQ(VertexV(s, e.vertex), e.v);
        EXPECT_FLOAT_EQ(VertexU(s, e.vertex, 1), -VertexX(s, e.vertex));
        EXPECT_FLOAT_EQ(VertexV(s, e.vertex, 1), -VertexY(s, e.vertex));
    }
    EXPECT_EQ(VertexAlpha(s, 4), 1.0f);
    EXPECT_EQ(VertexAlpha(s, 6), 0.0f);
    EXPECT_EQ(TriangleVertex(s, 2, 0), 6);
    EXPECT_EQ(TriangleVertex(s, 2, 1), 5);
    EXPECT_EQ(TriangleVertex(s, 2, 2), 4);
    EXPECT_EQ(TriangleVertex(s, 3, 0), 4);
    EXPECT_EQ(TriangleVertex(s, 3, 1), 7);
    EXPECT_EQ(TriangleVertex(s, 3, 2), 6);
    EXPECT_EQ(ring->fx, 35);
    EXPECT_EQ(ring->blend, 3);

    auto flipped = GetSurface(WhiteRing(1.0f, 1.5f, 36, 35, 3, 1), 1);
    // When flipped, U is 1 on the inner pair and 0 on the outer, and V runs from 0 to 1 within
    // each pair instead of taking the same value as U.
    const float uvs[4][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(VertexU(flipped, v), uvs[v][0]) << v;
        EXPECT_EQ(VertexV(flipped, v), uvs[v][1]) << v;
    }
}

TEST_F(StarMeshes, RingFxAndBlendOfZeroOrLessLeaveTheDefaults) {
    for (int value : {0, -1}) {
        auto ring = WhiteRing(1, 2, 36, value, value);
        EXPECT_EQ(ring->fx, 0);
        EXPECT_EQ(ring->blend, 0);
    }
    for (int value : {1, 3}) {
        auto ring = WhiteRing(1, 2, 36, value, value);
        EXPECT_EQ(ring->fx, value);
        EXPECT_EQ(ring->blend, value);
    }
}

TEST_F(StarMeshes, UpdateRingRadiusMovesOnlyThePositions) {
    auto ring = WhiteRing(1.0f, 1.5f, 36);
    UpdateRingRadius(ring, 0.99f, 1.5f, 36);
    auto s = GetSurface(ring, 1);
    EXPECT_FLOAT_EQ(VertexX(s, 0), static_cast<float>(0.99f * CosDeg(10)));
    EXPECT_FLOAT_EQ(VertexY(s, 0), static_cast<float>(0.99f * SinDeg(10)));
    EXPECT_FLOAT_EQ(VertexX(s, 3), static_cast<float>(1.5f * CosDeg(5)));
    EXPECT_FLOAT_EQ(VertexY(s, 3), static_cast<float>(1.5f * SinDeg(5)));
    EXPECT_FLOAT_EQ(VertexU(s, 0, 1), static_cast<float>(-CosDeg(10)));
    EXPECT_FLOAT_EQ(VertexV(s, 0, 1), static_cast<float>(-SinDeg(10)));
    EXPECT_EQ(VertexAlpha(s, 0), 1.0f);
    // Every segment i: inner at A and A + s, outer at A + h and A - h (A = 10 i, s = 10, h = 5).
    EXPECT_EQ(UpdateRingRadius(ring, 0.5f, 3.0f, 36), 0);
    for (int i = 1; i <= 36; ++i) {
        const double a = 10.0 * i;
        const double radius[4] = {0.5, 0.5, 3.0, 3.0}, angle[4] = {a, a + 10, a + 5, a - 5};
        for (int k = 0; k < 4; ++k) {
            const int v = 4 * (i - 1) + k;
            EXPECT_NEAR(VertexX(s, v), radius[k] * CosDeg(angle[k]), 1e-5) << v;
            EXPECT_NEAR(VertexY(s, v), radius[k] * SinDeg(angle[k]), 1e-5) << v;
            EXPECT_EQ(VertexZ(s, v), 0.0f) << v;
        }
    }
}

TEST_F(StarMeshes, SetRingColorsWritesInnerAndOuterPairs) {
    auto ring = WhiteRing(1, 2, 36);
    SetRingColors(ring, 491, 10, 20, 3.9f, 100, 110, 120, 0.0f);
    auto s = GetSurface(ring, 1);
    for (int v = 0; v < 144; ++v) {
        const bool inner = v % 4 < 2;
        EXPECT_EQ(VertexRed(s, v), inner ? 491 : 100) << v;  // passed on unclamped
        EXPECT_EQ(VertexBlue(s, v), inner ? 20 : 120) << v;
        EXPECT_EQ(VertexAlpha(s, v), inner ? 3.9f : 0.0f) << v;
    }
}

TEST_F(StarMeshes, CopyRingColorsTakeVertexOneOfEachSegment) {
    auto ring = WhiteRing(1, 2, 360);
    auto s = GetSurface(ring, 1);
    for (int i = 0; i < 360; ++i) VertexColor(s, 4 * i + 1, i, 2, 3, 1);
    EXPECT_EQ(CopyRingColorsB(ring, 0.5f), 0);
    EXPECT_EQ(VertexRed(s, 4 * 7 + 2), 7);
    EXPECT_EQ(VertexRed(s, 4 * 7 + 3), 7);
    EXPECT_EQ(VertexAlpha(s, 4 * 7 + 3), 0.5f);
    EXPECT_EQ(VertexRed(s, 4 * 7), 255);  // the inner pair untouched
    EXPECT_EQ(CopyRingColorsA(ring, 0.25f), 0);
    EXPECT_EQ(VertexRed(s, 4 * 9), 9);
    EXPECT_EQ(VertexAlpha(s, 4 * 9 + 1), 0.25f);
    // A smaller ring is copied as far as it goes.
    auto small = WhiteRing(1, 2, 4);
    CopyRingColorsA(small, 0.5f);
    EXPECT_EQ(VertexAlpha(GetSurface(small, 1), 12), 0.5f);
}

TEST_F(StarMeshes, GridOfTwoAndAHalfColumnsHasTwo) {
    auto grid = CreateGrid(nullptr, 2.5f, 1, 10, 20, 30, 0.5f);
    auto s = GetSurface(grid, 1);
    ASSERT_EQ(CountVertices(s), 8);
    EXPECT_FLOAT_EQ(VertexX(s, 0), -1.25f);
    // x starts at -2.5 / 2 and grows by 1 a column, so the second column ends at -1.25 + 2 = 0.75.
    // The half column up to 1.25 gets no vertices, yet U is still divided by the full 2.5 and ends
    // at 0.8.
    EXPECT_FLOAT_EQ(VertexX(s, 7), 0.75f);
    EXPECT_FLOAT_EQ(VertexY(s, 0), 0.5f);
    EXPECT_FLOAT_EQ(VertexY(s, 1), -0.5f);
    EXPECT_FLOAT_EQ(VertexU(s, 6), 2 / 2.5f);
    EXPECT_FLOAT_EQ(VertexV(s, 6), 1);
    // Normals from the position, unnormalised.
    EXPECT_FLOAT_EQ(VertexNX(s, 0), 2 * -1.25f / 2.5f);
    EXPECT_FLOAT_EQ(VertexNY(s, 0), 1);
    EXPECT_FLOAT_EQ(VertexNZ(s, 0), 1);
    EXPECT_EQ(VertexGreen(s, 5), 20);
    EXPECT_EQ(VertexAlpha(s, 5), 0.5f);
    // (top right, top left, bottom left), (bottom right, top right, bottom left)
    EXPECT_EQ(TriangleVertex(s, 0, 0), 3);
    EXPECT_EQ(TriangleVertex(s, 0, 1), 0);
    EXPECT_EQ(TriangleVertex(s, 0, 2), 1);
    EXPECT_EQ(TriangleVertex(s, 1, 0), 2);
}

// Every cell of a grid of 2.5 x 2: corners, uv, colour, normals and triangles as the table has
// them, cell by cell with the rows inside the columns.
TEST_F(StarMeshes, EveryGridCellHasItsFourCornersAndTwoTriangles) {
    const float columns = 2.5f, rows = 2;
    auto grid = CreateGrid(nullptr, columns, rows, 10, 20, 30, 0.5f);
    auto s = GetSurface(grid, 1);
    ASSERT_EQ(CountVertices(s), 16);
    ASSERT_EQ(CountTriangles(s), 8);
    int cell = 0;
    for (int i = 0; i <= 1; ++i)
        for (int j = 0; j <= 1; ++j, ++cell) {
            const float x0 = i - columns / 2, y0 = rows / 2 - j;
            // top left, bottom left, bottom right, top right
            const float x[4] = {x0, x0, x0 + 1, x0 + 1}, y[4] = {y0, y0 - 1, y0 - 1, y0};
            const float u[4] = {i / columns, i / columns, (i + 1) / columns, (i + 1) / columns};
            const float v[4] = {j / rows, (j + 1) / rows, (j + 1) / rows, j / rows};
            for (int k = 0; k < 4; ++k) {
                const int n = 4 * cell + k;
                EXPECT_FLOAT_EQ(VertexX(s, n), x[k]) << n;
                EXPECT_FLOAT_EQ(VertexY(s, n), y[k]) << n;
                EXPECT_EQ(VertexZ(s, n), 0.0f) << n;
                EXPECT_FLOAT_EQ(VertexU(s, n), u[k]) << n;
                EXPECT_FLOAT_EQ(VertexV(s, n), v[k]) << n;
                EXPECT_EQ((std::array{VertexRed(s, n), VertexGreen(s, n), VertexBlue(s, n)}),
                          (std::array{10.0f, 20.0f, 30.0f}))
                    << n;
                EXPECT_EQ(VertexAlpha(s, n), 0.5f) << n;
                EXPECT_FLOAT_EQ(VertexNX(s, n), 2 * x[k] / columns) << n;
                EXPECT_FLOAT_EQ(VertexNY(s, n), 2 * y[k] / rows) << n;
                EXPECT_FLOAT_EQ(VertexNZ(s, n), 1) << n;
            }
            const int first = 4 * cell;
            const int triangles[2][3] = {{first + 3, first, first + 1},
                                         {first + 2, first + 3, first + 1}};
            for (int t = 0; t < 2; ++t)
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(TriangleVertex(s, 2 * cell + t, k), triangles[t][k]) << cell;
        }
}

TEST_F(StarMeshes, ColorQuadRunsUAgainstX) {
    auto quad = CreateColorQuad(1, 2, 3, 0.5f, 17);
    auto s = GetSurface(quad, 1);
    EXPECT_EQ(GetParent(quad), nullptr);
    EXPECT_EQ(quad->fx, 17);
    EXPECT_FLOAT_EQ(VertexX(s, 0), -0.5f);
    EXPECT_EQ(VertexU(s, 0), 1);
    EXPECT_EQ(VertexU(s, 1), 0);
    EXPECT_EQ(VertexV(s, 3), 1);
    EXPECT_EQ(TriangleVertex(s, 1, 0), 3);
    EXPECT_EQ(VertexBlue(s, 2), 3);
    // All four corners: position, uv and colour; triangles (0, 1, 2) and (3, 2, 1).
    const float corners[4][4] = {
        {-0.5f, 0.5f, 1, 0}, {0.5f, 0.5f, 0, 0}, {-0.5f, -0.5f, 1, 1}, {0.5f, -0.5f, 0, 1}};
    ASSERT_EQ(CountVertices(s), 4);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ((std::array{VertexX(s, n), VertexY(s, n), VertexZ(s, n)}),
                  (std::array{corners[n][0], corners[n][1], 0.0f}))
            << n;
        EXPECT_EQ((std::array{VertexU(s, n), VertexV(s, n)}),
                  (std::array{corners[n][2], corners[n][3]}))
            << n;
        EXPECT_EQ((std::array{VertexRed(s, n), VertexGreen(s, n), VertexBlue(s, n)}),
                  (std::array{1.0f, 2.0f, 3.0f}))
            << n;
        EXPECT_EQ(VertexAlpha(s, n), 0.5f) << n;
    }
    const int triangles[2][3] = {{0, 1, 2}, {3, 2, 1}};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(TriangleVertex(s, t, k), triangles[t][k]);
}

TEST_F(StarMeshes, SpherePatchUpToTheZenith) {
    const int n = 6;
    auto patch = CreateSpherePatch(n, nullptr, 0, 90, -45, 45, 2, 1, 1);
    auto s = GetSurface(patch, 1);
    ASSERT_EQ(CountVertices(s), (n + 1) * (n + 1));
    EXPECT_EQ(CountTriangles(s), 2 * n * n);
    for (int i = 0; i <= n; ++i) {
        // The vertices are stored in runs of n + 1, one run for each azimuth, and a run ends at 90
        // degrees elevation. These end points fall together at (0, 2, 0), and their normals must
        // point straight up whatever the azimuth.
        const int last = i * (n + 1) + n;
        EXPECT_NEAR(VertexX(s, last), 0, 1e-6) << i;
        EXPECT_FLOAT_EQ(VertexY(s, last), 2) << i;
        EXPECT_FLOAT_EQ(VertexNY(s, last), 1) << i;
        EXPECT_NEAR(VertexNX(s, last), 0, 1e-6) << i;
    }
    // The first vertex: azimuth -45 on the horizon.
    EXPECT_FLOAT_EQ(VertexX(s, 0), static_cast<float>(2 * SinDeg(-45)));
    EXPECT_FLOAT_EQ(VertexZ(s, 0), static_cast<float>(2 * CosDeg(-45)));
    EXPECT_FLOAT_EQ(VertexU(s, 0), 1);
    EXPECT_FLOAT_EQ(VertexU(s, 0, 1), (-45 + 180) / 360.0f + 0.5f);
    EXPECT_FLOAT_EQ(VertexV(s, 0, 1), 0.5f);
    // A row factor that gives no row still builds one.
    EXPECT_EQ(CountVertices(GetSurface(CreateSpherePatch(4, nullptr, 0, 10, 0, 10, 1, 0.1f, 1), 1)),
              2 * 5);
}

// Every vertex of a patch between elevations -30 and 60 and azimuths 10 and 100: the direction
// (sin az cos el, sin el, cos az cos el) at the radius, the uv of both sets, the triangles.
TEST_F(StarMeshes, EverySpherePatchVertexFromItsAzimuthAndElevation) {
    const int n = 3;
    const float e0 = -30, e1 = 60, a0 = 10, a1 = 100, radius = 2, rowFactor = 2, uSpan = 0.5f;
    auto patch = CreateSpherePatch(n, nullptr, e0, e1, a0, a1, radius, rowFactor, uSpan);
    auto s = GetSurface(patch, 1);
    const int m = 6;
    ASSERT_EQ(CountVertices(s), (m + 1) * (n + 1));
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= n; ++j) {
            const double az = a0 + (a1 - a0) * i / m, el = e0 + (e1 - e0) * j / n;
            const double d[3] = {SinDeg(az) * CosDeg(el), SinDeg(el), CosDeg(az) * CosDeg(el)};
            const int v = i * (n + 1) + j;
            EXPECT_NEAR(VertexX(s, v), radius * d[0], 1e-5) << v;
            EXPECT_NEAR(VertexY(s, v), radius * d[1], 1e-5) << v;
            EXPECT_NEAR(VertexZ(s, v), radius * d[2], 1e-5) << v;
            EXPECT_NEAR(VertexNX(s, v), d[0], 1e-6) << v;
            EXPECT_NEAR(VertexNY(s, v), d[1], 1e-6) << v;
            EXPECT_NEAR(VertexNZ(s, v), d[2], 1e-6) << v;
            EXPECT_NEAR(VertexU(s, v), 1 - i * uSpan / m, 1e-6) << v;
            EXPECT_NEAR(VertexV(s, v), 1 - static_cast<double>(j) / n, 1e-6) << v;
            EXPECT_NEAR(VertexU(s, v, 1), (az + 180) / 360 + 0.5, 1e-5) << v;
            EXPECT_NEAR(VertexV(s, v, 1), (el + 90) / 180, 1e-5) << v;
        }
    // Per cell (i, j > 0), c = i(n + 1) + j, p = (i - 1)(n + 1) + j: (c, p - 1, c - 1), (c, p, p -
    // 1).
    int t = 0;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j, t += 2) {
            const int c = i * (n + 1) + j, p = (i - 1) * (n + 1) + j;
            EXPECT_EQ((std::array{TriangleVertex(s, t, 0), TriangleVertex(s, t, 1),
                                  TriangleVertex(s, t, 2)}),
                      (std::array{c, p - 1, c - 1}));
            EXPECT_EQ((std::array{TriangleVertex(s, t + 1, 0), TriangleVertex(s, t + 1, 1),
                                  TriangleVertex(s, t + 1, 2)}),
                      (std::array{c, p, p - 1}));
        }
    EXPECT_EQ(CountTriangles(s), t);
}

// Every segment of a solid ring of 36, and of its update: positions, uv and colour.
TEST_F(StarMeshes, EverySolidRingSegmentOverlapsItsNeighboursInside) {
    auto ring = CreateRingSolid(nullptr, 36, 1, 2, 17, 9, 8, 7, 0.5f);
    auto s = GetSurface(ring, 1);
    ASSERT_EQ(CountVertices(s), 144);
    const auto expectSegments = [&](float inner, float outer, auto angles) {
        for (int k = 0; k < 36; ++k) {
            const std::array<double, 4> a = angles(k);
            const double radius[4] = {inner, inner, outer, outer};
            for (int c = 0; c < 4; ++c) {
                const int v = 4 * k + c;
                EXPECT_NEAR(VertexX(s, v), radius[c] * CosDeg(a[static_cast<std::size_t>(c)]), 1e-5)
                    << v;
                EXPECT_NEAR(VertexY(s, v), radius[c] * SinDeg(a[static_cast<std::size_t>(c)]), 1e-5)
                    << v;
            }
        }
    };
    // Segment i = k + 1 at A = 10 i: inner at A - 10 and A + 10, outer at A + 5 and A - 5.
    expectSegments(1, 2, [](int k) {
        const double a = 10.0 * (k + 1);
        return std::array{a - 10, a + 10, a + 5, a - 5};
    });
    for (int v = 0; v < 144; ++v) {
        const float uv = v % 4 < 2 ? 0.0f : 1.0f;
        EXPECT_EQ((std::array{VertexU(s, v), VertexV(s, v)}), (std::array{uv, uv})) << v;
        EXPECT_EQ((std::array{VertexRed(s, v), VertexGreen(s, v), VertexBlue(s, v)}),
                  (std::array{9.0f, 8.0f, 7.0f}))
            << v;
        EXPECT_EQ(VertexAlpha(s, v), 0.5f);
    }
    // The update: block k from 10 k - 10 to 10 k + 10 on both edges.
    EXPECT_EQ(UpdateRingSolid(ring, 36, 1.5f, 3, 1, 4, 5, 6, 1.0f), 0);
    expectSegments(1.5f, 3, [](int k) {
        const double c = 10.0 * k;
        return std::array{c - 10, c + 10, c + 10, c - 10};
    });
    for (int v = 0; v < 144; ++v) {
        EXPECT_FLOAT_EQ(VertexU(s, v, 1), VertexX(s, v)) << v;
        EXPECT_FLOAT_EQ(VertexV(s, v, 1), VertexZ(s, v)) << v;
        EXPECT_EQ((std::array{VertexRed(s, v), VertexGreen(s, v), VertexBlue(s, v)}),
                  (std::array{4.0f, 5.0f, 6.0f}))
            << v;
    }
}

TEST_F(StarMeshes, SolidRingAndItsUpdateTurnByOneSegment) {
    auto ring = CreateRingSolid(nullptr, 400, 1, 2, 17, 9, 8, 7, 0.5f);
    auto s = GetSurface(ring, 1);
    ASSERT_EQ(CountVertices(s), 1440);
    EXPECT_EQ(ring->fx, 17);
    // Segment 1 (A = 1): inner from 0 to 2 degrees, outer at 1.5 and 0.5.
    EXPECT_NEAR(VertexX(s, 0), 1, 1e-6);
    EXPECT_NEAR(VertexY(s, 1), SinDeg(2), 1e-6);
    EXPECT_NEAR(VertexY(s, 2), 2 * SinDeg(1.5), 1e-6);
    EXPECT_NEAR(VertexY(s, 3), 2 * SinDeg(0.5), 1e-6);
    EXPECT_EQ(VertexU(s, 2), 1);
    EXPECT_EQ(VertexRed(s, 3), 9);
    // The update counts its segments from 0 where the creation counts from 1, so the centre of the
    // first block moves back from 1 degree to 0. It also sets the new outer radius, colour and fx.
    UpdateRingSolid(ring, 360, 1, 3, 1, 4, 5, 6, 1.0f);
    // Block 0 now spans -1 .. 1 degree on both edges.
    EXPECT_NEAR(VertexY(s, 0), SinDeg(-1), 1e-6);
    EXPECT_NEAR(VertexY(s, 1), SinDeg(1), 1e-6);
    EXPECT_NEAR(VertexY(s, 2), 3 * SinDeg(1), 1e-6);
    EXPECT_NEAR(VertexY(s, 3), 3 * SinDeg(-1), 1e-6);
    EXPECT_FLOAT_EQ(VertexU(s, 2, 1), VertexX(s, 2));
    EXPECT_FLOAT_EQ(VertexV(s, 2, 1), 0);
    EXPECT_EQ(VertexGreen(s, 0), 5);
    EXPECT_EQ(ring->fx, 1);
}

}  // namespace
