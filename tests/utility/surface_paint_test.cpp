/*
 * Checks two operations on mesh surfaces: giving a surface's brush a colour and a texture, and
 * copying a mesh into another surface as seen from a target entity. The copy goes from the
 * source's own space through the world into the target's space, and gives each triangle corner its
 * own new vertex with the colour passed in.
 */
#include "utility/surface_paint.h"

#include <gtest/gtest.h>

#include "mesh_builders.h"
#include "platform/kit/brush.h"
#include "platform/kit/entity.h"
#include "platform/kit/texture.h"

namespace {

using SurfacePaint = MeshTest;

TEST_F(SurfacePaint, PaintGivesTheSurfaceABrushWithTheTextureOnItsLayer) {
    auto mesh = CreateMesh();
    auto s = AddUnitTriangle(mesh);
    auto texture = std::make_shared<TTexture>();
    PaintSurfaceTexture(s, texture, 2, 5, 3, 10, 20, 30, 0.5f);
    EXPECT_EQ(s->brush.red, 10.0f);
    EXPECT_EQ(s->brush.blue, 30.0f);
    EXPECT_EQ(s->brush.alpha, 0.5f);
    EXPECT_EQ(s->brush.blend, 3);
    EXPECT_EQ(s->brush.tex[2], texture);
    EXPECT_EQ(s->brush.tex[0], nullptr);
    EXPECT_EQ(s->brush.tex_frame, 0) << "the frame argument is not used";
}

TEST_F(SurfacePaint, AddTransformedMeshCopiesEveryCornerIntoTheTargetsSpace) {
    auto source = CreateMesh();
    AddTestSurface(source,
                   {{0, 0, 0, 0, 1, 0, 0.5f, 0.5f}, {1, 0, 0, 0, 1, 0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
                   {{0, 2, 1}, {1, 2, 3}});
    AddUnitTriangle(source);  // a second surface: not copied
    PositionEntity(source, 10, 0, 0);
    auto target = CreatePivot();
    PositionEntity(target, 0, 0, 5);
    RotateEntity(source, 0, 90, 0);

    auto destination = CreateSurface(CreateMesh());
    // A vertex that is already there makes the copied indices start at 1, so a copy that forgot
    // the offset would show.
    AddTestVertex(destination, {9, 9, 9});
    AddTransformedMesh(source, destination, target, 1, 2, 3, 0.5f);
    ASSERT_EQ(CountVertices(destination), 7) << "6 new vertices, shared ones too";
    ASSERT_EQ(CountTriangles(destination), 2);
    EXPECT_EQ(TriangleVertex(destination, 0, 0), 1);
    // Two triangles take vertices 1 to 6 in corner order. The first source triangle is 0, 2, 1, so
    // source vertex 1 becomes destination vertex 3.
    EXPECT_EQ(TriangleVertex(destination, 1, 2), 6);
    // Source vertex 1 at (1, 0, 0) turns to (0, 0, 1), moves to (10, 0, 1) and is (10, 0, -4)
    // seen from the target.
    EXPECT_NEAR(VertexX(destination, 3), 10, 1e-5);
    EXPECT_NEAR(VertexZ(destination, 3), -4, 1e-5);
    EXPECT_EQ(VertexU(destination, 1), 0.5f);
    EXPECT_EQ(VertexNY(destination, 3), 1.0f) << "the normal is copied as it is";
    EXPECT_EQ(VertexGreen(destination, 6), 2.0f);
    EXPECT_EQ(VertexAlpha(destination, 6), 0.5f);

    AddTransformedMesh(CreateMesh(), destination, target, 1, 2, 3, 1);
    EXPECT_EQ(CountVertices(destination), 7) << "a mesh without surfaces adds nothing";
}

TEST_F(SurfacePaint, AddingAMeshToItsOwnSurfaceCopiesItOnce) {
    auto mesh = CreateMesh();
    auto s = AddUnitTriangle(mesh);
    // The surface grows while it is being read, so the copy must stop at the triangle count it
    // began with. Mesh and target are the same entity.
    AddTransformedMesh(mesh, s, mesh, 0, 0, 0, 1);
    EXPECT_EQ(CountTriangles(s), 2);
    EXPECT_EQ(CountVertices(s), 6);
}

}  // namespace
