/*
 * Writes model files byte by byte with ChunkWriter, loads them with LoadAnimMesh and checks the
 * entities, surfaces and textures that result. ExportedModel builds a complete file, which the
 * tests load as it is, cut short or damage; the smaller tests put together just the chunks they
 * need. The files go into the fixture's temporary directory, and the world and texture list are
 * empty when a test starts. That is why an empty world after a failed load shows that the loader
 * took back what it had made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit/chunk_writer.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_test_support.h"

namespace {

// The fields stand in the order the file stores them: position, normal, colour and alpha as
// fractions of 1, then texture coordinates. That makes 12 floats, or 48 bytes a vertex.
struct TestVertex {
    float x, y, z, nx, ny, nz, r, g, b, a, u, v;
};

// Seven empty texture entries, seven brushes, one node "asteroid" with one mesh.
std::vector<std::uint8_t> ExportedModel(const std::vector<std::vector<TestVertex>>& surfaces,
                                        const std::vector<std::vector<int>>& triangles) {
    ChunkWriter w;
    w.Begin("BB3D");
    w.Int(1);
    w.Begin("TEXS");
    for (int i = 0; i < 7; ++i) {
        w.String("");
        w.Int(1), w.Int(1), w.Float(0), w.Float(0), w.Float(1), w.Float(1), w.Float(0);
    }
    w.End();
    for (int i = 0; i < 7; ++i) {
        w.Begin("BRUS");
        w.Int(1);
        w.String("brush" + std::to_string(i));
        for (int k = 0; k < 4; ++k) w.Float(1);
        w.Float(0), w.Int(1), w.Int(2), w.Int(i);
        w.End();
    }
    w.Begin("NODE");
    w.String("asteroid");
    for (float f : {0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f}) w.Float(f);
    w.Begin("MESH");
    w.Int(-1);
    w.Begin("VRTS");
    w.Int(3), w.Int(1), w.Int(2);
    for (const auto& surface : surfaces)
        for (const TestVertex& v : surface)
            for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.r, v.g, v.b, v.a, v.u, v.v})
                w.Float(f);
    w.End();
    // The file keeps the vertices of all surfaces in one list, while the callers count corners
    // from 0 within each surface. After a first surface of three vertices, corner 1 of the second
    // is written as 4.
    int base = 0;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        w.Begin("TRIS");
        // Surface i is painted with brush i, so up to seven surfaces have a brush in the file.
        // triangles needs an entry for each surface.
        w.Int(static_cast<int>(i));
        for (int corner : triangles[i]) w.Int(base + corner);
        w.End();
        base += static_cast<int>(surfaces[i].size());
    }
    // Closes the mesh, the node and the file, innermost first.
    w.End();
    w.End();
    w.End();
    return w.bytes;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be loaded at once.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

using KitModelLoader = FreshWorldInTempDir;

// Green 128 / 255 and alpha 0.5 on the first vertex show whether colours are scaled to 255 and
// alpha is not.
const TestVertex kTriangle[3] = {{0, 0, 0, 0, 0, 1, 1, 128 / 255.f, 0, 0.5f, 0, 0},
                                 {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0},
                                 {0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1}};

TEST_F(KitModelLoader, LoadsAnExportedMesh) {
    // The second surface has four vertices, but its triangle uses only corners 3, 2 and 1, so one
    // of them should not be loaded.
    auto bytes = ExportedModel({{kTriangle[0], kTriangle[1], kTriangle[2]},
                                {kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]}},
                               {{0, 1, 2}, {3, 2, 1}});
    WriteBytes("model.b3d", bytes);
    auto mesh = LoadAnimMesh("model.b3d");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(CountSurfaces(mesh), 2);
    auto s = GetSurface(mesh, 1);
    EXPECT_EQ(CountVertices(s), 3);
    EXPECT_EQ(CountTriangles(s), 1);
    EXPECT_FLOAT_EQ(VertexX(s, 1), 1);
    EXPECT_FLOAT_EQ(VertexNZ(s, 0), 1);
    EXPECT_FLOAT_EQ(VertexRed(s, 0), 255);  // stored as fractions of 255
    EXPECT_NEAR(VertexGreen(s, 0), 128, 1e-3);
    EXPECT_FLOAT_EQ(VertexAlpha(s, 0), 0.5f);
    EXPECT_FLOAT_EQ(VertexV(s, 2), 1);
    EXPECT_EQ(s->brush.fx, 2);  // brush 0 of the file
    auto s2 = GetSurface(mesh, 2);
    EXPECT_EQ(CountVertices(s2), 3);  // only the vertices its triangles use
    // This corner is index 5 in the file and becomes 1 in the surface; the next line checks that
    // it is still the vertex at (0, 1, 0).
    EXPECT_EQ(TriangleVertex(s2, 0, 1), 1);
    EXPECT_FLOAT_EQ(VertexY(s2, TriangleVertex(s2, 0, 1)), 1);
    EXPECT_EQ(mesh->Parent(), nullptr);
}

TEST_F(KitModelLoader, TheExportersSizesAreWhatItReads) {
    auto bytes = ExportedModel({{kTriangle[0], kTriangle[1], kTriangle[2]}}, {{0, 1, 2}});
    // One triangle adds 168 bytes to the empty model's 669: 144 for three vertices, and 24 for the
    // TRIS chunk with its 8-byte header, brush and three corners.
    EXPECT_EQ(bytes.size(), 837u);
    EXPECT_EQ(ExportedModel({}, {}).size(), 669u);
    WriteBytes("empty.b3d", ExportedModel({}, {}));
    auto empty = LoadAnimMesh("empty.b3d");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(CountSurfaces(empty), 0);
}

TEST_F(KitModelLoader, MalformedFilesGiveNoMesh) {
    auto good = ExportedModel({{kTriangle[0], kTriangle[1], kTriangle[2]}}, {{0, 1, 2}});
    // Cut short anywhere: no mesh (the checks keep every read inside the file).
    for (std::size_t length = 0; length < good.size(); ++length) {
        WriteBytes("cut.b3d", std::vector<std::uint8_t>(good.begin(), good.begin() + length));
        EXPECT_EQ(LoadAnimMesh("cut.b3d"), nullptr) << "cut at " << length;
    }
    auto wrongTag = good;
    wrongTag[0] = 'X';
    auto hugeLength = good;
    // Bytes 4 to 7 hold the length of the outer chunk, lowest first, so this claims more than two
    // billion bytes.
    hugeLength[4] = 0xFF, hugeLength[7] = 0x7F;
    // With three vertices, 3 is the first index out of range.
    auto badIndex = ExportedModel({{kTriangle[0], kTriangle[1], kTriangle[2]}}, {{0, 1, 3}});
    auto negativeIndex = ExportedModel({{kTriangle[0], kTriangle[1], kTriangle[2]}}, {{0, -1, 2}});
    for (const auto& bytes : {wrongTag, hugeLength, badIndex, negativeIndex}) {
        WriteBytes("bad.b3d", bytes);
        EXPECT_EQ(LoadAnimMesh("bad.b3d"), nullptr);
    }
    // Flipped bytes anywhere: a mesh or none, never a crash (the sanitizer build watches).
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto flipped = good;
        // The mask is not zero, so the byte differs from the good file whatever its value was.
        // Each round damages one byte of a new copy.
        flipped[i] ^= 0xA5;
        WriteBytes("flip.b3d", flipped);
        auto mesh = LoadAnimMesh("flip.b3d");
        if (mesh) FreeEntity(mesh);
    }
    EXPECT_EQ(LoadAnimMesh("missing.b3d"), nullptr);
    EXPECT_TRUE(WorldRoot().Children().empty());  // nothing half-built stays in the world
}

// A one-pixel grey TGA beside the model, and a texture entry naming it with the scale given.
void TextureEntry(ChunkWriter& w, float scaleU, float scaleV) {
    WriteBytes("grey.tga", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 8, 0, 0x80});
    w.Begin("TEXS");
    w.String("grey.tga");
    w.Int(1), w.Int(2), w.Float(0), w.Float(0), w.Float(scaleU), w.Float(scaleV), w.Float(0);
    w.End();
}

void RootNode(ChunkWriter& w) {
    w.Begin("NODE");
    w.String("root");
    // Ten floats: three for position, three for scale and four for a rotation quaternion with w
    // first. 1, 0, 0, 0 is no turn.
    for (float f : {0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f}) w.Float(f);
    w.End();
}

TEST_F(KitModelLoader, AFileThatBreaksAfterItsFirstNodeLeavesNothingBehind) {
    ChunkWriter w;
    w.Begin("BB3D");
    w.Int(1);
    TextureEntry(w, 1, 1);
    RootNode(w);
    w.bytes.insert(w.bytes.end(), {'J', 'U', 'N', 'K'});
    w.Int(1000);  // longer than what is left
    // Sets the outer length to what was really written, so the only thing wrong is the inner
    // chunk's claim of 1000 bytes. By then the loader has already read a texture and a node.
    w.End();
    WriteBytes("broken.b3d", w.bytes);
    EXPECT_EQ(LoadAnimMesh("broken.b3d"), nullptr);
    EXPECT_TRUE(WorldRoot().Children().empty()) << "no entity or surface of the model stays";
    EXPECT_TRUE(TextureList.empty()) << "nor its texture";
}

TEST_F(KitModelLoader, AZeroTextureScaleLeavesThatAxisUnscaled) {
    ChunkWriter w;
    w.Begin("BB3D");
    w.Int(1);
    TextureEntry(w, 0, 0.5f);
    RootNode(w);
    w.End();
    WriteBytes("scaled.b3d", w.bytes);
    ASSERT_NE(LoadAnimMesh("scaled.b3d"), nullptr);
    ASSERT_EQ(TextureList.size(), 1u);
    // The kit holds the inverse of the file's scale: 0.5 gives 1 / 0.5 = 2. Zero has no inverse,
    // so that axis stays at 1.
    EXPECT_EQ(TextureList[0]->u_scale, 1.0f);
    EXPECT_EQ(TextureList[0]->v_scale, 2.0f);
}

TEST_F(KitModelLoader, ChildNodesHangBelowTheRoot) {
    ChunkWriter w;
    w.Begin("BB3D");
    w.Int(1);
    w.Begin("NODE");
    w.String("root");
    for (float f : {0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f}) w.Float(f);
    w.Begin("NODE");
    w.String("child");
    // At (1, 2, 3), scaled 2, turned a quarter about the vertical.
    float half = std::sqrt(0.5f);
    // The quaternion holds the cosine and sine of half the angle: the square root of 0.5 for both
    // w and y is 45 degrees, so the turn is 90 about y.
    for (float f : {1.f, 2.f, 3.f, 2.f, 2.f, 2.f, half, 0.f, half, 0.f}) w.Float(f);
    // Ends the child before the root, which puts its chunk inside the root's; ended the other way,
    // it would not be a child.
    w.End();
    w.End();
    w.End();
    WriteBytes("nodes.b3d", w.bytes);
    auto root = LoadAnimMesh("nodes.b3d");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Children().size(), 1u);
    auto child = root->Children()[0];
    // The root sits at the origin, unscaled and unturned, so the child keeps the position given in
    // the file.
    EXPECT_FLOAT_EQ(EntityY(child), 2);
    EXPECT_NEAR(child->LocalScale().x, 2, 1e-6);
    // Only the size of the turn is checked, so either direction passes.
    EXPECT_NEAR(std::fabs(EntityYaw(child)), 90, 1e-3);
}

}  // namespace
