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

// Worked on 3 x 3 maps, given row by row.
TEST_F(Normals, HeightmapColourWeighsItsEightNeighbours) {
    using Map = std::array<int, 9>;
    const Map risingAlongY{0, 0, 0, 40, 40, 40, 100, 100, 100};
    const Map raisedCorner{0, 0, 0, 0, 0, 0, 0, 0, 100};
    const Map uneven1{73, 52, 80, 32, 6, 207, 251, 156, 35};
    const Map uneven2{254, 85, 110, 29, 53, 234, 2, 217, 75};
    const Map dipInRow{0, 0, 0, 40, 0, 40, 100, 100, 100};
    const Map dipInRowTurned{100, 100, 100, 40, 0, 40, 0, 0, 0};
    const Map dipInColumn{0, 40, 100, 0, 0, 100, 0, 40, 100};
    struct Case {
        const char* what;
        const Map& map;
        int x, y;
        float scale;
        int mode;
        int rgb;
    };
    const Case cases[] = {
        // top 0, bottom 100: ny = -100 / 255, green Int(127.5 + 50); nz = 0.91987,
        // blue Int(255 - 0.08013 * 127.5).
        {"rising along y", risingAlongY, 1, 1, 0, 0, MakeRGB(127, 177, 244)},
        // nz halved to 0.45994 and the vector made unit: ny = -0.64881, nz = 0.76095.
        {"rising along y, scale 2", risingAlongY, 1, 1, 2, 0, MakeRGB(127, 210, 224)},
        // The corner counts 1 / sqrt(2) in its side of 1 + 2 / sqrt(2): right = bottom = 29.289,
        // nx = ny = -0.11486; red Int(255 - 1.11486 * 127.5), green Int(1.11486 * 127.5),
        // nz = 0.98672.
        {"one raised corner", raisedCorner, 1, 1, 0, 0, MakeRGB(112, 142, 253)},
        {"one raised corner, red turned over", raisedCorner, 1, 1, 0, 1, MakeRGB(142, 142, 253)},
        // The length of the scaled normal is the double root of its Float squares; a Float root
        // gives green 199 here and blue 237 below.
        {"length in double: green", uneven1, 1, 1, 2, 0, MakeRGB(117, 198, 232)},
        {"length in double: blue", uneven2, 1, 1, 2, 0, MakeRGB(69, 100, 238)},
        // At an edge the missing neighbours are the cell's own row or column: the side that
        // stays in the map is (k 40 + 0 + k 40) / S = 23.431 high, the other the edge's own.
        {"top edge", dipInRow, 1, 0, 0, 0, MakeRGB(127, 139, 254)},
        {"bottom edge", dipInRowTurned, 1, 2, 0, 0, MakeRGB(127, 115, 254)},
        {"left edge", dipInColumn, 0, 1, 0, 0, MakeRGB(115, 127, 254)},
        {"right edge: 23.431 against 100", dipInColumn, 2, 1, 0, 0, MakeRGB(89, 127, 249)},
    };
    for (const Case& c : cases) {
        TBank map(9);
        for (int i = 0; i < 9; ++i) map.PokeByte(i, c.map[i]);
        const int colour = HeightmapNormalColor(map, 3, 3, c.x, c.y, c.scale, c.mode);
        EXPECT_EQ(colour, c.rgb) << c.what << ": " << GetRed(colour) << " " << GetGreen(colour)
                                 << " " << GetBlue(colour);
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

// The length is the double root of the Float sum of squares; a Float root rounds it first and
// moves these components by one bit (for (1, 2, 3) z would be 0.801783681).
TEST_F(Normals, NormalisingTakesTheLengthInDoublePrecision) {
    struct Case {
        float x, y, z;
        float want[3];
    };
    const Case cases[] = {
        {1, 2, 3, {0.267261237f, 0.534522474f, 0.801783741f}},
        {7, -1, 3, {0.911322355f, -0.130188912f, 0.390566736f}},
        {2, -5, 1, {0.365148365f, -0.912870944f, 0.182574183f}},
    };
    for (auto normalise : {NormalizeVertexNormals, NormalizeVertexNormalsDiv}) {
        auto mesh = CreateMesh();
        auto s = CreateSurface(mesh);
        for (const Case& c : cases) AddTestVertex(s, {0, 0, 0, c.x, c.y, c.z});
        normalise(mesh);
        for (int v = 0; v < 3; ++v) {
            const Case& c = cases[v];
            SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
            EXPECT_EQ(VertexNX(s, v), c.want[0]);
            EXPECT_EQ(VertexNY(s, v), c.want[1]);
            EXPECT_EQ(VertexNZ(s, v), c.want[2]);
        }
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

TEST_F(Normals, SmoothingSumsEveryComponentOfTheFaces) {
    // Two triangles of equal area along the edge from vertex 0 to vertex 2: one facing +z, one
    // facing +x. The shared vertices get (1, 0, 1) / sqrt 2, coloured (0.70710677 + 1) * 127.5.
    auto mesh = CreateMesh();
    auto s =
        AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}, {0, 2, 3}});
    ASSERT_TRUE(SmoothNormals(mesh));
    for (int v : {0, 2}) {
        EXPECT_EQ(VertexNX(s, v), 0.707106769f) << v;
        EXPECT_EQ(VertexNY(s, v), 0.0f) << v;
        EXPECT_EQ(VertexNZ(s, v), 0.707106769f) << v;
        EXPECT_EQ(VertexRed(s, v), 217.656128f) << v;
        EXPECT_EQ(VertexBlue(s, v), 217.656128f) << v;
    }
    EXPECT_EQ(VertexNZ(s, 1), 1.0f) << "only the +z face";
    EXPECT_EQ(VertexNX(s, 3), 1.0f) << "only the +x face";
    EXPECT_EQ(VertexNZ(s, 3), 0.0f);
}

TEST_F(Normals, SmoothingLeavesOutSurfacesTheTablesCannotHold) {
    auto mesh = CreateMesh();
    // A fan of 33 triangles around vertex 0: 33 corners at one vertex.
    auto fan = CreateSurface(mesh);
    AddTestVertex(fan, {0, 0, 0, 0, 0, 7});
    for (int i = 0; i <= 33; ++i)
        AddTestVertex(fan, {std::cos(i * 0.1f), std::sin(i * 0.1f), 0, 0, 0, 7});
    for (int i = 1; i <= 33; ++i) AddTriangle(fan, 0, i, i + 1);
    auto square = AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    EXPECT_FALSE(SmoothNormals(mesh));
    EXPECT_EQ(VertexNZ(fan, 0), 7.0f) << "left as it was";
    EXPECT_EQ(VertexNZ(square, 0), 1.0f) << "the other surface is smoothed";

    ClearSurface(fan, 1, 1);
    VertexFaceCount.assign(2, 0);
    EXPECT_FALSE(SmoothNormals(mesh)) << "more vertices than the table";
    CreateSmoothingTables();
    FaceNormalZ.clear();
    EXPECT_FALSE(SmoothNormals(mesh)) << "more triangles than the table";
    CreateSmoothingTables();
    EXPECT_TRUE(SmoothNormals(mesh));

    // Tables exactly as large as the surface hold it: one triangle, three vertices.
    for (auto* table : {&FaceNormalX, &FaceNormalY, &FaceNormalZ}) table->assign(1, 0.0f);
    VertexFaceCount.assign(3, 0);
    VertexFaceList.assign(3 * kVertexFaceSlots, 0);
    VertexNormal(square, 0, 0, 0, 0);
    EXPECT_TRUE(SmoothNormals(mesh));
    EXPECT_EQ(VertexNZ(square, 0), 1.0f);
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
