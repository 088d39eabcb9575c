/*
 * Checks triangle normals, heightmap normal colours, and the normalising and smoothing of vertex
 * normals over small meshes built by hand. Smoothing works through global tables of face normals
 * and of the faces around each vertex. Some tests read those tables after SmoothNormals, and one
 * shrinks them to force a refusal, then rebuilds them with CreateSmoothingTables before going on.
 */
#include "utility/normals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "mesh_builders.h"
#include "platform/io/bank.h"
#include "utility/colour.h"

namespace {

using Normals = MeshTest;

TEST_F(Normals, TriangleNormalIsTheCrossProductOfItsEdges) {
    auto mesh = CreateMesh();
    auto s = AddUnitTriangle(mesh);
    AddTestVertex(s, {0, 0, 2});
    AddTriangle(s, 0, 3, 1);  // in the x-z plane, twice the size
    EXPECT_EQ(TriangleNormalX(s, 0), 0.0f);
    EXPECT_EQ(TriangleNormalY(s, 0), 0.0f);
    EXPECT_EQ(TriangleNormalZ(s, 0), 1.0f);
    // The single components are not normalised: the edges give (0, 2, 0), so the length 2 remains.
    // TriangleCenterNormal scales the same normal to length 1 and puts the mean of the corners in
    // front of it.
    EXPECT_EQ(TriangleNormalY(s, 1), 2.0f) << "(0, 0, 2) x (1, 0, -2) has length 2";
    const std::array<float, 6> centre = TriangleCenterNormal(s, 0);
    EXPECT_EQ(centre, (std::array<float, 6>{1.0f / 3, 1.0f / 3, 0, 0, 0, 1}));
    EXPECT_EQ(TriangleCenterNormal(s, 1)[4], 1.0f);
}

TEST_F(Normals, ADegenerateTriangleHasAZeroNormal) {
    auto mesh = CreateMesh();
    auto s = AddTestSurface(mesh, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {{0, 1, 2}});
    // The corners lie on one line, so the cross product is zero and has no length to divide by.
    // The centre is still their mean, (0 + 1 + 2) / 3 = 1.
    EXPECT_EQ(TriangleCenterNormal(s, 0), (std::array<float, 6>{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(TriangleCenterNormal(s, 5)[3], 0.0f) << "no such triangle";
}

TEST_F(Normals, HeightmapColourOfAFlatMapPointsStraightUp) {
    TBank flat(16);
    // Equal heights give nx = ny = 0 and nz = 1. Red and green become 127.5, cut to 127, and blue
    // becomes 255, whatever the scale or mode.
    for (int i = 0; i < 16; ++i) flat.PokeByte(i, 90);
    for (int mode : {0, 1})
        for (float scale : {0.0f, 1.0f, 4.0f})
            for (auto [x, y] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{3, 3}})
                EXPECT_EQ(HeightmapNormalColor(flat, 4, 4, x, y, scale, mode),
                          MakeRGB(127, 127, 255))
                    << mode << " " << scale << " " << x << " " << y;
    EXPECT_EQ(HeightmapNormalColor(flat, 4, 4, 1, 1, -1.0f, 0), MakeRGB(127, 127, 0))
        << "a negative scale turns z over";
    EXPECT_EQ(HeightmapNormalColor(TBank(), 4, 4, 1, 1, 1.0f, 0), MakeRGB(127, 127, 255));
}

TEST_F(Normals, HeightmapColourLeansAwayFromTheHigherSide) {
    // A 3 x 3 map rising to the right: columns 0, 30, 60.
    TBank ramp(9);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) ramp.PokeByte(x + 3 * y, 30 * x);
    // Centre: nx = (0 - 60) / 255; at the corner (0, 0) column 0 is its own left neighbour.
    const float centreX = -60.0f / 255, cornerX = -30.0f / 255;
    // At the centre nx is -60 / 255, so red is 255 - 157.5 = 97.5, cut to 97. Mode 1 mirrors it to
    // 157. At the corner the values are 112 and 142.
    for (auto [x, nx] : {std::pair{1, centreX}, std::pair{0, cornerX}}) {
        const float nz = std::sqrt(1 - nx * nx);
        const int colour = HeightmapNormalColor(ramp, 3, 3, x, 0, 0.0f, 0);
        EXPECT_EQ(GetRed(colour), static_cast<int>(255 - (1 - nx) * 127.5f)) << x;
        EXPECT_EQ(GetRed(HeightmapNormalColor(ramp, 3, 3, x, 0, 0.0f, 1)),
                  static_cast<int>((1 - nx) * 127.5f));
        EXPECT_EQ(GetGreen(colour), 127);
        EXPECT_EQ(GetBlue(colour), static_cast<int>(255 - (1 - nz) * 127.5f)) << x;
    }
}

TEST_F(Normals, NormalisingKeepsZeroNormalsZero) {
    auto mesh = CreateMesh();
    auto s =
        AddTestSurface(mesh, {{0, 0, 0, 3, 0, 4}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, -2, 0}}, {});
    for (auto normalise : {NormalizeVertexNormals, NormalizeVertexNormalsDiv}) {
        // The first routine has already changed this normal, so it is set again and both start
        // from length 5: 3 / 5 = 0.6 and 4 / 5 = 0.8.
        VertexNormal(s, 0, 3, 0, 4);
        normalise(mesh);
        EXPECT_FLOAT_EQ(VertexNX(s, 0), 0.6f);
        EXPECT_FLOAT_EQ(VertexNZ(s, 0), 0.8f);
        EXPECT_EQ(VertexNX(s, 1), 0.0f);
        // Dividing a zero normal by its length would give NaN, which would then spread into
        // whatever uses the vertex.
        EXPECT_FALSE(std::isnan(VertexNY(s, 1)));
        EXPECT_EQ(VertexNY(s, 2), -1.0f);
    }
}

TEST_F(Normals, SmoothingAveragesTheFacesAroundAVertex) {
    // A square of four triangles around its centre vertex 4, in the plane y = 0, facing +y; and a
    // vertex no triangle uses.
    auto mesh = CreateMesh();
    auto s =
        AddTestSurface(mesh, {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0, 0}, {5, 5, 5}},
                       {{4, 1, 0}, {4, 2, 1}, {4, 3, 2}, {4, 0, 3}});
    // The expected +1 below depends on the winding, so the test stops here if the faces point
    // down.
    ASSERT_GT(TriangleNormalY(s, 0), 0);
    ASSERT_TRUE(SmoothNormals(mesh));
    for (int v = 0; v < 5; ++v) {
        EXPECT_EQ(VertexNY(s, v), 1.0f) << v;
        // Smoothing also writes the normal as a colour, with -1 to 1 mapped onto 0 to 255: 0 gives
        // 127.5 and 1 gives 255.
        EXPECT_EQ(VertexRed(s, v), 127.5f);
        EXPECT_EQ(VertexGreen(s, v), 255.0f);
        EXPECT_EQ(VertexAlpha(s, v), 1.0f);
    }
    EXPECT_EQ(VertexFaceCount[4], 4);
    // Each vertex owns kVertexFaceSlots consecutive entries, filled in triangle order, so the
    // fourth entry of vertex 4 names triangle 3.
    EXPECT_EQ(VertexFaceList[4 * kVertexFaceSlots + 3], 3);
    EXPECT_EQ(FaceNormalY[2], TriangleNormalY(s, 2));
    EXPECT_EQ(VertexNX(s, 5), 0.0f) << "a vertex of no triangle stays zero";
    EXPECT_EQ(VertexNY(s, 5), 0.0f);
    EXPECT_EQ(VertexGreen(s, 5), 127.5f);
}

TEST_F(Normals, SmoothingLeavesOutSurfacesTheTablesCannotHold) {
    auto mesh = CreateMesh();
    // A fan of 33 triangles around vertex 0: 33 corners at one vertex.
    auto fan = CreateSurface(mesh);
    AddTestVertex(fan, {0, 0, 0, 0, 0, 7});
    // Triangle 33 needs vertex 34, hence 34 rim vertices. The normal 7 is one that smoothing could
    // not produce, so it shows whether the surface was touched.
    for (int i = 0; i <= 33; ++i)
        AddTestVertex(fan, {std::cos(i * 0.1f), std::sin(i * 0.1f), 0, 0, 0, 7});
    for (int i = 1; i <= 33; ++i) AddTriangle(fan, 0, i, i + 1);
    auto square = AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    EXPECT_FALSE(SmoothNormals(mesh));
    EXPECT_EQ(VertexNZ(fan, 0), 7.0f) << "left as it was";
    EXPECT_EQ(VertexNZ(square, 0), 1.0f) << "the other surface is smoothed";

    // Emptying the fan leaves the square as the only surface that can cause the refusals below:
    // three vertices against two entries, then one triangle against none. Rebuilding the tables in
    // between keeps the two causes apart.
    ClearSurface(fan, 1, 1);
    VertexFaceCount.assign(2, 0);
    EXPECT_FALSE(SmoothNormals(mesh)) << "more vertices than the table";
    CreateSmoothingTables();
    FaceNormalZ.clear();
    EXPECT_FALSE(SmoothNormals(mesh)) << "more triangles than the table";
    CreateSmoothingTables();
    EXPECT_TRUE(SmoothNormals(mesh));
}

TEST_F(Normals, TrianglesNamingARemovedVertexAreHarmless) {
    auto mesh = CreateMesh();
    auto s = AddUnitTriangle(mesh);
    // This drops the vertices but keeps the triangle, whose indices then reach past the single
    // vertex added next.
    ClearSurface(s, 1, 0);
    AddTestVertex(s, {0, 0, 0, 0, 1, 0});
    EXPECT_TRUE(SmoothNormals(mesh));
    EXPECT_EQ(TriangleCenterNormal(s, 0)[5], 0.0f);
    // A mesh without surfaces has nothing to leave out, so smoothing it succeeds.
    NormalizeVertexNormals(CreateMesh());
    EXPECT_TRUE(SmoothNormals(CreateMesh()));
}

}  // namespace
