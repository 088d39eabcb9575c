/*
 * Builds meshes by hand through the kit's calls and reads them back vertex by vertex. The first
 * tests cover storage: indices, default values, refused access, and the change ranges a surface
 * keeps for each attribute. The later ones move whole meshes with FitMesh and RotateMesh and check
 * positions and the way triangles face, and the last covers brushes. KitMesh empties the world
 * before and after each test, so the meshes made here are not freed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/kit.h"
#include "platform/kit/kit_test_support.h"

namespace {

using KitMesh = FreshWorld;

Vec3 VertexAt(Ref<TSurface> s, int i) {
    return {VertexX(s, i), VertexY(s, i), VertexZ(s, i)};
}

TEST_F(KitMesh, BuildsAndReadsBackVertices) {
    auto mesh = CreateMesh();
    auto s = CreateSurface(mesh);
    EXPECT_EQ(GetSurface(mesh, 1), s);  // surfaces count from 1
    EXPECT_EQ(GetSurface(mesh, 0), nullptr);
    EXPECT_EQ(GetSurface(mesh, 2), nullptr);
    EXPECT_EQ(AddVertex(s, 1, 2, 3, 0.25f, 0.75f), 0);  // vertices count from 0
    EXPECT_EQ(AddVertex(s, 4, 5, 6), 1);
    EXPECT_EQ(AddVertex(s, 7, 8, 9), 2);
    EXPECT_EQ(AddTriangle(s, 0, 1, 2), 0);
    EXPECT_EQ(CountVertices(s), 3);
    EXPECT_EQ(CountTriangles(s), 1);
    EXPECT_EQ(TriangleVertex(s, 0, 2), 2);
    EXPECT_FLOAT_EQ(VertexY(s, 1), 5);
    EXPECT_FLOAT_EQ(VertexU(s, 0), 0.25f);
    EXPECT_FLOAT_EQ(VertexV(s, 0, 1), 0.75f);  // both sets start at (u, v)
    EXPECT_FLOAT_EQ(VertexRed(s, 0), 255);     // white, alpha 1
    EXPECT_FLOAT_EQ(VertexAlpha(s, 0), 1);

    VertexColor(s, 0, 999, 510, -4, 3.92f);  // kept as given, not wrapped into bytes
    EXPECT_FLOAT_EQ(VertexRed(s, 0), 999);
    EXPECT_FLOAT_EQ(VertexGreen(s, 0), 510);
    EXPECT_FLOAT_EQ(VertexBlue(s, 0), -4);
    EXPECT_FLOAT_EQ(VertexAlpha(s, 0), 3.92f);
    // Four bytes a vertex in the order red, green, blue, alpha: 999 becomes 255, -4 becomes 0 and
    // alpha 3.92 becomes 255.
    const auto& bytes = s->ColourBytes();  // what GL gets: clamped
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);

    // The last argument picks the coordinate set. Only set 1 of vertex 1 changes, so set 0 still
    // reads the 0 it was added with.
    VertexTexCoords(s, 1, -1, -2, 0, 1);
    EXPECT_FLOAT_EQ(VertexU(s, 1, 1), -1);
    EXPECT_FLOAT_EQ(VertexU(s, 1, 0), 0);
    VertexNormal(s, 2, 0, 0, 1);
    EXPECT_FLOAT_EQ(VertexNZ(s, 2), 1);
    VertexCoords(s, 2, -1, -1, -1);
    EXPECT_FLOAT_EQ(VertexX(s, 2), -1);
}

TEST_F(KitMesh, OutOfRangeAccessIsCaughtNotWritten) {
    auto s = CreateSurface(CreateMesh());
    AddVertex(s, 1, 1, 1);
    // With one vertex, 1 is the first index past the end, and 1 << 30 is large enough to overflow
    // an int once multiplied by three components.
    for (int bad : {-1, 1, 1 << 30}) {
        VertexCoords(s, bad, 9, 9, 9);
        VertexColor(s, bad, 9, 9, 9, 9);
        VertexTexCoords(s, bad, 9, 9, 0, 0);
        EXPECT_EQ(VertexX(s, bad), 0);
        EXPECT_EQ(VertexU(s, bad), 0);
        EXPECT_EQ(TriangleVertex(s, bad, 0), 0);
    }
    VertexTexCoords(s, 0, 9, 9, 0, 2);  // no third set
    EXPECT_EQ(VertexU(s, 0, 2), 0);
    // Vertex 1 does not exist, so the whole triangle is refused and the count stays 0.
    EXPECT_EQ(AddTriangle(s, 0, 0, 1), -1);
    EXPECT_EQ(CountTriangles(s), 0);
    EXPECT_EQ(VertexX(s, 0), 1);
    EXPECT_EQ(AddVertex(nullptr, 0, 0, 0), -1);
    EXPECT_EQ(CountVertices(nullptr), 0);
}

TEST_F(KitMesh, SurfacesRecordWhatChanged) {
    auto s = CreateSurface(CreateMesh());
    for (int i = 0; i < 10; ++i) AddVertex(s, 0, 0, 0);
    // AddVertex marks the attributes as changed too, so the marks are cleared to leave only the
    // writes below.
    for (int a = 0; a < kAttribCount; ++a) s->Changed(VertexAttribute(a)).Clear();
    VertexTexCoords(s, 7, 1, 1);
    VertexTexCoords(s, 3, 1, 1);
    // The range is half open and grows to take in each write: 7 and then 3 give 3 up to 8, with
    // the untouched vertices 4 to 6 inside it.
    EXPECT_EQ(s->Changed(kAttribUV0).first, 3u);
    EXPECT_EQ(s->Changed(kAttribUV0).end, 8u);
    EXPECT_TRUE(s->Changed(kAttribPosition).Empty());
    EXPECT_TRUE(s->Changed(kAttribColour).Empty());
    EXPECT_TRUE(s->Changed(kAttribUV1).Empty());
}

TEST_F(KitMesh, ClearSurfaceKeepsWhatIsAsked) {
    auto s = CreateSurface(CreateMesh());
    for (int i = 0; i < 3; ++i) AddVertex(s, float(i), 0, 0);
    AddTriangle(s, 0, 1, 2);
    // The first flag clears the vertices, the second the triangles; left out, both are cleared.
    ClearSurface(s, 0, 1);
    EXPECT_EQ(CountVertices(s), 3);
    EXPECT_EQ(CountTriangles(s), 0);
    AddTriangle(s, 2, 1, 0);
    ClearSurface(s, 1, 0);  // triangles left naming vertices that are gone are not drawn
    EXPECT_FALSE(s->TrianglesValid());
    ClearSurface(s);
    EXPECT_EQ(CountVertices(s), 0);
    EXPECT_EQ(CountTriangles(s), 0);
    EXPECT_TRUE(s->TrianglesValid());
}

TEST_F(KitMesh, FitMeshFillsTheBox) {
    auto mesh = CreateMesh();
    auto s = CreateSurface(mesh);
    AddVertex(s, 0, 0, 0);
    AddVertex(s, 4, 2, 1);
    // The mesh measures 4 by 2 by 1 and the box 2 each way, so the one scale is 2 / 4 = 0.5. The
    // result is 2 by 1 by 0.5 about the origin, hence y at -0.5 and 0.5 and z from -0.25.
    FitMesh(mesh, -1, -1, -1, 2, 2, 2, 1);  // uniform: the longest side fills, centred
    Vec3 a = VertexAt(s, 0), b = VertexAt(s, 1);
    EXPECT_NEAR(a.x, -1, 1e-6);
    EXPECT_NEAR(b.x, 1, 1e-6);
    EXPECT_NEAR(a.y, -0.5, 1e-6);
    EXPECT_NEAR(b.y, 0.5, 1e-6);
    EXPECT_NEAR(a.z, -0.25, 1e-6);
    FitMesh(mesh, 0, 0, 0, 10, 20, 30);  // each axis on its own
    EXPECT_NEAR(VertexAt(s, 1).y, 20, 1e-5);
    EXPECT_NEAR(VertexAt(s, 1).z, 30, 1e-5);
    EXPECT_NEAR(VertexAt(s, 0).z, 0, 1e-5);
}

TEST_F(KitMesh, RotateMeshTurnsPositionsAndNormalsNotCoordinates) {
    auto mesh = CreateMesh();
    auto s = CreateSurface(mesh);
    AddVertex(s, 0, 0, 1, 0.5f, 0.25f);
    VertexNormal(s, 0, 0, 0, 1);
    // A yaw of 90 takes +z to -x; the normal must turn with the position, while u stays as it was.
    RotateMesh(mesh, 0, 90, 0);
    EXPECT_NEAR(VertexX(s, 0), -1, 1e-6);
    EXPECT_NEAR(VertexZ(s, 0), 0, 1e-6);
    EXPECT_NEAR(VertexNX(s, 0), -1, 1e-6);
    EXPECT_FLOAT_EQ(VertexU(s, 0), 0.5f);
}

// The star's cube sphere: four side faces, then the caps, by whole-mesh rotations.
void FaceGrid(Ref<TSurface> s, int n) {
    // The grid lies in the plane z = 0.5 and runs from -0.5 to 0.5 both ways. n cells a side need
    // n + 1 vertices a side.
    float y = -0.5f;
    for (int r = 0; r <= n; ++r, y += 1.0f / n) {
        float x = -0.5f;
        for (int c = 0; c <= n; ++c, x += 1.0f / n)
            AddVertex(s, x, y, 0.5f, float(c) / n, float(r) / n);
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // v is the cell's corner with the lowest x and y, and the next row starts n + 1
            // further on. For n = 2 the first cell gives 0, 1, 4 and 0, 4, 3, both wound to face
            // +z, away from the cube's centre.
            int v = r * (n + 1) + c;
            AddTriangle(s, v, v + 1, v + n + 2);
            AddTriangle(s, v, v + n + 2, v + n + 1);
        }
}

TEST_F(KitMesh, TheCubeSphereStepsGiveAClosedOutwardCube) {
    const int n = 2;
    auto mesh = CreateMesh();
    std::shared_ptr<TSurface> s[6];
    for (auto& surface : s) surface = CreateSurface(mesh);
    // Each face is added at z = 0.5 and the whole mesh then makes a quarter turn, which frees that
    // place for the next. After four passes the sides form a tube open at top and bottom.
    for (int i = 0; i < 4; ++i) {
        FaceGrid(s[i], n);
        RotateMesh(mesh, 0, 90, 0);
    }
    // Roll acts before yaw here, which brings the open ends onto the z axis, where FaceGrid puts
    // the caps.
    RotateMesh(mesh, 0, 90, 90);
    for (int i = 4; i < 6; ++i) {
        FaceGrid(s[i], n);
        // The half turn takes the first cap to the back, so the second can be added in front. The
        // second half turn swaps them: cap 4 ends at +z and cap 5 at -z.
        RotateMesh(mesh, 180, 0, 0);
    }
    FitMesh(mesh, -1, -1, -1, 2, 2, 2, 1);
    // Stands the tube up again, taking cap 4 from +z to the top, y = 1.
    RotateMesh(mesh, -90, 0, 0);
    for (int i = 0; i < 6; ++i) {
        Vec3 centre;
        for (int v = 0; v < CountVertices(s[i]); ++v) centre = centre + VertexAt(s[i], v);
        // The mean of a face's vertices is its middle, which lies at distance 1 along a single
        // axis of the fitted cube.
        centre = centre * (1.0 / CountVertices(s[i]));
        if (i < 4)
            EXPECT_NEAR(std::fabs(centre.x) + std::fabs(centre.z), 1, 1e-5) << "side " << i;
        else
            EXPECT_NEAR(centre.y, i == 4 ? 1 : -1, 1e-5) << "cap " << i;
        for (int t = 0; t < CountTriangles(s[i]); ++t) {
            Vec3 a = VertexAt(s[i], TriangleVertex(s[i], t, 0));
            Vec3 b = VertexAt(s[i], TriangleVertex(s[i], t, 1));
            Vec3 c = VertexAt(s[i], TriangleVertex(s[i], t, 2));
            // a + b + c is three times the triangle's middle. The origin is inside the cube, so a
            // positive product means the triangle faces outward.
            EXPECT_GT((b - a).Cross(c - a).Dot(a + b + c), 0) << "face " << i << " turns inward";
        }
    }
}

TEST_F(KitMesh, UpdateNormalsAndTheSphereFaceOutward) {
    auto sphere = CreateSphere(8);
    UpdateNormals(sphere);
    auto s = GetSurface(sphere, 1);
    ASSERT_GT(CountTriangles(s), 0);
    for (int t = 0; t < CountTriangles(s); ++t) {
        Vec3 a = VertexAt(s, TriangleVertex(s, t, 0)), b = VertexAt(s, TriangleVertex(s, t, 1)),
             c = VertexAt(s, TriangleVertex(s, t, 2));
        Vec3 face = (b - a).Cross(c - a);
        // A triangle without area has no direction to check.
        if (face.Length() > 1e-9) {
            EXPECT_GT(face.Dot(a + b + c), 0);
        }
    }
    for (int v = 0; v < CountVertices(s); ++v) {
        Vec3 p = VertexAt(s, v);
        EXPECT_NEAR(p.Length(), 1, 1e-5);
        Vec3 n{VertexNX(s, v), VertexNY(s, v), VertexNZ(s, v)};
        // Smoothed normals need not match the radius exactly; for a unit normal, 0.5 allows up to
        // 60 degrees.
        EXPECT_GT(n.Dot(p), 0.5);
    }
}

TEST_F(KitMesh, BrushesPaintACopy) {
    auto brush = CreateBrush(255, 128, 0);
    BrushAlpha(brush, 0.5f);
    BrushBlend(brush, 3);
    auto tex = CreateTexture(4, 4);
    BrushTexture(brush, tex, 0, 1);
    // The count is the highest layer in use plus one, so a texture on layer 1 alone gives 2.
    EXPECT_EQ(brush->no_texs, 2);
    auto s = CreateSurface(CreateMesh(), brush);
    EXPECT_EQ(s->brush.green, 128);
    BrushAlpha(brush, 1);
    // The surface took a copy of the brush, so the new alpha reaches it only through PaintSurface
    // below.
    EXPECT_EQ(s->brush.alpha, 0.5f);
    EXPECT_EQ(s->brush.tex[1], tex);
    PaintSurface(s, brush);
    EXPECT_EQ(s->brush.alpha, 1);
    BrushTexture(brush, tex, 0, kTextureLayers);  // no such layer
    EXPECT_EQ(brush->no_texs, 2);
}

}  // namespace
