/*
 * Checks the rebuilding of a mesh's surfaces so that corners with equal texture coordinates share
 * one vertex. Triangles pass through the global record list TTris::TrisList, which must be empty
 * again afterwards. Each surface is refilled from those records in order, and a search by
 * coordinates decides whether a corner reuses a vertex or adds one. Records left in the list
 * beforehand therefore end up in the first surface.
 */
#include "utility/uv_weld.h"

#include <gtest/gtest.h>

#include <vector>

#include "mesh_builders.h"

namespace {

using UvWeld = MeshTest;

std::vector<int> Corners(const std::shared_ptr<TSurface>& s) {
    return {s->Indices().begin(), s->Indices().end()};
}

TEST_F(UvWeld, AQuadOnSixVerticesComesBackOnFour) {
    auto mesh = CreateMesh();
    auto s = AddTestSurface(mesh,
                            {{0, 0, 0, 0, 0, 0, 0, 0},
                             {1, 0, 0, 0, 0, 0, 1, 0},
                             {1, 1, 0, 0, 0, 0, 1, 1},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {1, 1, 0, 0, 0, 0, 1, 1},
                             {0, 1, 0, 0, 0, 0, 0, 1}},
                            {{0, 2, 1}, {3, 5, 4}});
    VertexColor(s, 0, 1, 2, 3, 0.5f);
    WeldSurfaceByUV(mesh);
    EXPECT_EQ(CountVertices(s), 4);
    // Triangle 0, 2, 1 makes new vertices 0, 1, 2. In triangle 3, 5, 4 corner 3 matches (0, 0) and
    // reuses 0, corner 5 is new and becomes 3, and corner 4 matches (1, 1) and reuses 1.
    EXPECT_EQ(Corners(s), (std::vector<int>{0, 1, 2, 0, 3, 1})) << "vertices in order of first use";
    EXPECT_EQ(VertexU(s, 1), 1.0f);
    EXPECT_EQ(VertexV(s, 1), 1.0f);
    EXPECT_EQ(VertexRed(s, 0), 255.0f) << "colours are not carried over";
    EXPECT_FLOAT_EQ(VertexNZ(s, 0), -1.0f) << "normals from UpdateNormals";
    EXPECT_TRUE(TTris::TrisList.empty());
}

TEST_F(UvWeld, OnlyTheCoordinatesDecideWhatIsShared) {
    auto mesh = CreateMesh();
    // Corners 0 and 3 share (u, v) at different places; corners 1 and 4 share a place only.
    auto s = AddTestSurface(mesh,
                            {{0, 0, 0, 0, 0, 0, 0.5f, 0.5f},
                             {1, 0, 0, 0, 0, 0, 1, 0},
                             {1, 1, 0, 0, 0, 0, 1, 1},
                             {7, 7, 7, 0, 0, 0, 0.5f, 0.5f},
                             {1, 0, 0, 0, 0, 0, 0, 1},
                             {2, 2, 2, 0, 0, 0, 0, 0}},
                            {{0, 1, 2}, {3, 4, 5}});
    WeldSurfaceByUV(mesh);
    EXPECT_EQ(CountVertices(s), 5);
    EXPECT_EQ(Corners(s), (std::vector<int>{0, 1, 2, 0, 3, 4}));
    // Corner 3 at (7, 7, 7) is pulled to the place of corner 0, so welding by coordinates can
    // change the shape of a mesh.
    EXPECT_EQ(VertexX(s, 0), 0.0f) << "the position of the corner met first";
    EXPECT_EQ(VertexX(s, 3), 1.0f);
}

TEST_F(UvWeld, ASurfaceWithoutTrianglesEndsEmpty) {
    auto mesh = CreateMesh();
    auto empty = AddTestSurface(mesh, {{0, 0, 0}, {1, 1, 1}}, {});
    WeldSurfaceByUV(mesh);
    // The new vertices come from triangle corners, so the two loose ones are dropped.
    EXPECT_EQ(CountVertices(empty), 0);
    WeldSurfaceByUV(CreateMesh());
    EXPECT_EQ(FindVertexByUV(empty, 0, 0), -1);
}

TEST_F(UvWeld, EarlierRecordsJoinTheFirstSurfaceRebuilt) {
    auto stray = TTris::New();
    stray->v0 = {5, 5, 5, 0.25f, 0.25f};
    stray->v1 = {6, 5, 5, 0, 0};
    stray->v2 = {5, 6, 5, 0.75f, 0.75f};
    auto gone = TTris::New();
    gone->Remove();
    // New puts a record into the list by itself and Remove takes it out, which leaves the stray
    // one.
    ASSERT_EQ(TTris::TrisList.size(), 1u);

    auto mesh = CreateMesh();
    auto first = AddUnitTriangle(mesh);
    auto second = AddUnitTriangle(mesh);
    WeldSurfaceByUV(mesh);
    EXPECT_EQ(CountTriangles(first), 2) << "the stray record's triangle comes first";
    // The stray triangle takes vertices 0, 1, 2. The unit triangle's first corner also has (0, 0),
    // so it reuses vertex 1 and moves to x = 6, and its other two corners add 3 and 4.
    EXPECT_EQ(Corners(first), (std::vector<int>{0, 1, 2, 1, 3, 4}));
    EXPECT_EQ(VertexX(first, 0), 5.0f);
    EXPECT_EQ(VertexX(first, 1), 6.0f) << "(0, 0) came first from the stray record";
    EXPECT_EQ(CountTriangles(second), 1);
    EXPECT_TRUE(TTris::TrisList.empty());
}

TEST_F(UvWeld, FindTakesTheLowestVertexWithEqualCoordinates) {
    auto mesh = CreateMesh();
    auto s = AddTestSurface(
        mesh, {{0, 0, 0, 0, 0, 0, 1, 2}, {1, 0, 0, 0, 0, 0, 3, 4}, {2, 0, 0, 0, 0, 0, 3, 4}}, {});
    // Vertices 1 and 2 both have (3, 4), and the lower index wins. The order of u and v matters,
    // and a null surface gives the same -1 as no match.
    EXPECT_EQ(FindVertexByUV(s, 3, 4), 1);
    EXPECT_EQ(FindVertexByUV(s, 1, 2), 0);
    EXPECT_EQ(FindVertexByUV(s, 4, 3), -1);
    EXPECT_EQ(FindVertexByUV(nullptr, 1, 2), -1);
}

}  // namespace
