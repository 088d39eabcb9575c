#include "utility/model_export.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "file_helpers.h"
#include "mesh_builders.h"
#include "platform/io/stream.h"
#include "platform/kit/model_loader.h"
#include "utility/chunk_writer.h"

namespace {

// Expected file content, written out value by value.
class Bytes {
  public:
    // The length counts the content alone, without the 8 bytes of the tag and the length itself.
    Bytes& Tag(const char* tag, int length) { return Raw(tag).Int(length); }
    Bytes& Int(int value) {
        const auto bits = static_cast<std::uint32_t>(value);
        // The lowest byte goes first, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>(bits >> (8 * i));
        return *this;
    }
    // Keeps the exact bit pattern, so -0 and 0 differ in the comparison.
    Bytes& Float(float value) { return Int(std::bit_cast<int>(value)); }
    Bytes& Floats(std::initializer_list<float> values) {
        for (float v : values) Float(v);
        return *this;
    }
    // The zero is added as a string of length 1, because the literal "\0" would convert to an
    // empty string.
    Bytes& Text(const std::string& text) { return Raw(text).Raw(std::string(1, '\0')); }
    Bytes& Raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& Get() const { return bytes_; }

  private:
    std::string bytes_;
};

// Everything before the "NODE" chunk's mesh for the default seven empty texture names.
Bytes Header(int modelLength, int nodeLength) {
    // A texture with an empty name takes 1 + 2 x 4 + 5 x 4 = 29 bytes, and seven make 203. A brush
    // takes 4 + 7 + 20 + 12 = 43 bytes, its name being six characters and a zero.
    Bytes b;
    b.Tag("BB3D", modelLength).Int(1).Tag("TEXS", 203);
    for (int i = 0; i < 7; ++i) b.Text("").Int(1).Int(1).Floats({0, 0, 1, 1, 0});
    for (int i = 0; i < 7; ++i)
        b.Tag("BRUS", 43)
            .Int(1)
            .Text("brush" + std::to_string(i))
            .Floats({1, 1, 1, 1, 0})
            .Int(1)
            .Int(2)
            .Int(i);
    // Name and floats fill 9 + 40 = 49 bytes of nodeLength; the rest is the mesh chunk with its
    // 8-byte head.
    b.Tag("NODE", nodeLength).Text("asteroid").Floats({0, 0, 0, 1, 1, 1, 1, 0, 0, 0});
    return b;
}

class ModelExport : public MeshTest {
  protected:
    // Files in the test's folder besides the ones named.
    static int FilesInFolder() {
        // Counts each entry of the current folder, so a test must add up the files it has saved
        // itself.
        return static_cast<int>(std::distance(std::filesystem::directory_iterator("."),
                                              std::filesystem::directory_iterator()));
    }
};

TEST_F(ModelExport, OneTriangleGivesTheLayoutByteForByte) {
    auto mesh = CreateMesh();
    auto s = AddUnitTriangle(mesh);
    VertexColor(s, 0, 255, 128, 0, 0.5f);
    ASSERT_TRUE(SaveChunkedModel(mesh, "one.b3d"));

    // Lengths nest from the inside out. Three vertices of 12 floats give 12 + 3 x 48 = 156, the
    // mesh 4 + 8 + 156 + 8 + 16 = 192, the node 49 + 8 + 192 = 249, and the file is 829 + 8 = 837
    // bytes long.
    Bytes expected = Header(829, 249);
    expected.Tag("MESH", 192).Int(-1).Tag("VRTS", 156).Int(3).Int(1).Int(2);
    // Position, normal, colour with alpha, and coordinates. Colours are stored as fractions of 255
    // while alpha is stored as it is; vertices that were given no colour come out white and
    // opaque.
    expected.Floats({0, 0, 0, 0, 0, 1, 1, 128 / 255.0f, 0, 0.5f, 0, 0});
    expected.Floats({1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0});
    expected.Floats({0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1});
    expected.Tag("TRIS", 16).Int(0).Int(0).Int(1).Int(2);
    const std::string bytes = FileBytes("one.b3d");
    EXPECT_EQ(bytes.size(), 837u);
    EXPECT_EQ(bytes, expected.Get());
    EXPECT_EQ(ChunkDepth, 0);
    EXPECT_EQ(FilesInFolder(), 1) << "no temporary file stays";
}

TEST_F(ModelExport, AnEmptyMeshHasAVertexChunkOfTwelveBytesAndNoTriangleChunk) {
    ASSERT_TRUE(SaveChunkedModel(CreateMesh(), "empty.b3d"));
    Bytes expected = Header(661, 81);
    expected.Tag("MESH", 24).Int(-1).Tag("VRTS", 12).Int(3).Int(1).Int(2);
    EXPECT_EQ(FileBytes("empty.b3d").size(), 669u);
    EXPECT_EQ(FileBytes("empty.b3d"), expected.Get());
}

// All surfaces share one vertex chunk, so a triangle's indices must be raised by the vertices of
// the surfaces before it. Each surface has a triangle chunk of its own.
TEST_F(ModelExport, LaterSurfacesTakeTheirIndexAsBrushAndRaiseTheirIndices) {
    auto mesh = CreateMesh();
    AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
    for (int i = 0; i < 8; ++i) AddUnitTriangle(mesh);
    ASSERT_TRUE(SaveChunkedModel(mesh, "many.b3d"));
    const std::string bytes = FileBytes("many.b3d");
    // The mesh chunk: brush, the vertex chunk of 4 + 8 x 3 vertices, then the triangle chunks.
    const std::size_t meshChunk = bytes.find("MESH");
    ASSERT_NE(meshChunk, std::string::npos);
    // Skips the mesh chunk's head and brush (12 bytes), the vertex chunk's head (8), its three
    // numbers (12), and 28 vertices of 48 bytes.
    const std::size_t tris = meshChunk + 12 + 8 + 12 + 28 * 48;
    Bytes expected;
    expected.Tag("TRIS", 28).Int(0).Int(0).Int(1).Int(2).Int(0).Int(2).Int(3);
    for (int i = 1; i <= 8; ++i) {
        // Surface 2, for example, starts at vertex 4 + 3 = 7.
        const int base = 4 + 3 * (i - 1);
        expected.Tag("TRIS", 16).Int(i).Int(base).Int(base + 1).Int(base + 2);
    }
    EXPECT_EQ(bytes.substr(tris), expected.Get()) << "brush ids 7 and 8 although 7 brushes";
}

TEST_F(ModelExport, TextureNamesKeepTheLowByteAndEndAtAZeroByte) {
    ASSERT_EQ(ModelTextureNames.size(), 8u) << "entries 0 ... 7, entry 0 unused";
    ModelTextureNames[1] = "rock.png";
    ModelTextureNames[2] = "\xC3\xA9\xC4\x81x";  // U+00E9, U+0101, x
    ModelTextureNames[3] =
        "a\xC4\x80"
        "b";  // U+0100 has the low byte 0
    ASSERT_TRUE(SaveChunkedModel(CreateMesh(), "names.b3d"));
    const std::string bytes = FileBytes("names.b3d");
    const std::string entry(std::string(1, '\0') + Bytes().Int(1).Int(1).Get());
    EXPECT_EQ(bytes.substr(20, 9), "rock.png" + std::string(1, '\0'));
    EXPECT_NE(bytes.find("\xE9\x01x" + entry), std::string::npos);
    EXPECT_NE(bytes.find("a" + entry), std::string::npos) << "no second 0 after U+0100";
    EXPECT_EQ(bytes.find("b" + entry), std::string::npos);
    EXPECT_EQ(bytes.size(), 669u + 8 + 3 + 1);

    ModelTextureNames[7] = "last";
    ASSERT_TRUE(SaveChunkedModel(CreateMesh(), "names.b3d"));
    EXPECT_EQ(FileBytes("names.b3d").substr(20 + 6 * 29 + 8 + 3 + 1, 5),
              "last" + std::string(1, '\0'))
        << "the seventh entry";
}

TEST_F(ModelExport, ATextureCountPastTheNamesWritesEmptyNames) {
    ModelTextureCount = 9;
    ASSERT_TRUE(SaveChunkedModel(CreateMesh(), "nine.b3d"));
    // Each further texture adds 29 bytes and each further brush 8 + 43 = 51.
    EXPECT_EQ(FileBytes("nine.b3d").size(), 669u + 2 * 29 + 2 * 51);
    // With no name left in the list, the file must be the same as with empty ones.
    ModelTextureNames.clear();
    ASSERT_TRUE(SaveChunkedModel(CreateMesh(), "none.b3d"));
    EXPECT_EQ(FileBytes("none.b3d"), FileBytes("nine.b3d"));
}

// BeginChunk writes an 8-byte head at once, and the length in it is right only after the matching
// EndChunk. The stream must therefore stay set and open until the last chunk has ended.
TEST_F(ModelExport, TheChunkWriterRefusesTooManyOpenChunksAndAnUnmatchedEnd) {
    auto stream = WriteFile("chunks.bin");
    SetChunkStream(stream.get());
    EXPECT_FALSE(EndChunk()) << "nothing is open";
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(BeginChunk("ABCD")) << i;
    EXPECT_FALSE(BeginChunk("ABCD")) << "a 101st chunk";
    EXPECT_EQ(ChunkDepth, 100);
    EXPECT_EQ(stream->Pos(), 800) << "the refused chunk wrote nothing";
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(EndChunk());
    EXPECT_FALSE(EndChunk());
    EXPECT_EQ(ChunkDepth, 0);
    SetChunkStream(nullptr);
    stream->Close();
    const std::string bytes = FileBytes("chunks.bin");
    ASSERT_EQ(bytes.size(), 800u);
    // The outermost chunk holds the other 99 heads: 99 x 8 = 792.
    EXPECT_EQ(bytes.substr(0, 8), Bytes().Tag("ABCD", 792).Get());
    EXPECT_EQ(bytes.substr(792), Bytes().Tag("ABCD", 0).Get());
}

TEST_F(ModelExport, AnOpenChunkHoldsALengthOfZeroUntilItCloses) {
    auto stream = WriteFile("open.bin");
    SetChunkStream(stream.get());
    ASSERT_TRUE(BeginChunk("ABCD"));
    WriteChunkInt(5);
    // A stream moved back before the payload cannot close the chunk: no negative length.
    stream->Seek(6);
    EXPECT_FALSE(EndChunk());
    EXPECT_EQ(ChunkDepth, 1);
    stream->Seek(12);
    SetChunkStream(nullptr);
    stream->Close();
    EXPECT_EQ(FileBytes("open.bin"), Bytes().Tag("ABCD", 0).Int(5).Get());
}

TEST_F(ModelExport, ShortTagsArePaddedWith255AndLongOnesCut) {
    auto stream = WriteFile("tags.bin");
    SetChunkStream(stream.get());
    ASSERT_TRUE(BeginChunk("AB"));
    ASSERT_TRUE(BeginChunk("LONGER"));
    // Only the low byte, 0xFF, reaches the file.
    WriteChunkByte(0x1FF);
    ASSERT_TRUE(EndChunk());
    ASSERT_TRUE(EndChunk());
    SetChunkStream(nullptr);
    stream->Close();
    // The outer length 9 is the inner chunk's head of 8 bytes and its single byte.
    EXPECT_EQ(FileBytes("tags.bin"), Bytes().Tag("AB\xFF\xFF", 9).Tag("LONG", 1).Raw("\xFF").Get());
}

TEST_F(ModelExport, FailedSavesReportFailureAndLeaveNoFile) {
    auto mesh = CreateMesh();
    AddUnitTriangle(mesh);
    ASSERT_TRUE(SaveChunkedModel(mesh, "kept.b3d"));
    ASSERT_TRUE(SaveOBJ(mesh, "kept.obj"));
    const std::string model = FileBytes("kept.b3d"), text = FileBytes("kept.obj");
    // From here on the mesh differs from the saved files, so a save that wrongly replaced one of
    // them would show in the comparison at the end.
    AddUnitTriangle(mesh);

    EXPECT_FALSE(SaveChunkedModel(mesh, "no/such/folder/m.b3d"));
    EXPECT_FALSE(SaveOBJ(mesh, "no/such/folder/m.obj"));
    EXPECT_FALSE(SaveChunkedModel(nullptr, "kept.b3d"));
    EXPECT_FALSE(SaveOBJ(nullptr, "kept.obj"));
    {
        // Both files would be longer than 100 bytes, so writing fails part of the way through. The
        // limit ends with this block.
        FileSizeLimit limit(100);
        EXPECT_FALSE(SaveChunkedModel(mesh, "kept.b3d"));
        EXPECT_FALSE(SaveOBJ(mesh, "kept.obj"));
    }
    // A chunk stack too short for the model's four levels.
    ChunkStack.assign(4, 0);
    EXPECT_FALSE(SaveChunkedModel(mesh, "kept.b3d"));
    // Chunks that were open when the save gave up must not stay counted, or the next save would
    // start too deep.
    EXPECT_EQ(ChunkDepth, 0);
    // Needed before the next case, which would otherwise fail for want of stack and not because of
    // the triangle.
    CreateChunkStack();
    // A triangle whose corners lost their vertices.
    ClearSurface(GetSurface(mesh, 2), 1, 0);
    EXPECT_FALSE(SaveChunkedModel(mesh, "kept.b3d"));
    EXPECT_FALSE(SaveOBJ(mesh, "kept.obj"));

    EXPECT_EQ(FileBytes("kept.b3d"), model);
    EXPECT_EQ(FileBytes("kept.obj"), text);
    EXPECT_EQ(FilesInFolder(), 2);
}

// Faces count from 1 and name each corner as position/coordinates. The second coordinate is
// negated, so 0 becomes -0. A minus zero keeps its sign in a position but loses it in a normal.
// Lines end in CR LF.
TEST_F(ModelExport, ObjOfOneTriangleAsWritten) {
    auto mesh = CreateMesh();
    auto s = AddUnitTriangle(mesh);
    VertexNormal(s, 1, -0.0f, 0, 1);
    VertexCoords(s, 2, -0.0f, 1, 0);
    ASSERT_TRUE(SaveOBJ(mesh, "one.obj"));
    EXPECT_EQ(FileBytes("one.obj"),
              "v 0.00000000 0.00000000 0.00000000\r\n"
              "v 1.00000000 0.00000000 0.00000000\r\n"
              "v -0.00000000 1.00000000 0.00000000\r\n"
              "vn 0.00000000 0.00000000 1.00000000\r\n"
              "vn 0.00000000 0.00000000 1.00000000\r\n"
              "vn 0.00000000 0.00000000 1.00000000\r\n"
              "vt 0.00000000 -0.00000000\r\n"
              "vt 1.00000000 -0.00000000\r\n"
              "vt 0.00000000 -1.00000000\r\n"
              "f 1/1 2/2 3/3\r\n");
}

// Positions, normals and coordinates of both surfaces come in three blocks before the faces. The
// second surface's corners 2, 1, 0 become 7, 6, 5: four vertices precede them and counting starts
// at 1. Numbers carry nine significant digits, so 123456789 shows as its nearest float, 123456792.
TEST_F(ModelExport, ObjOfTwoSurfacesNumbersTheSecondAfterTheFirst) {
    auto mesh = CreateMesh();
    AddTestSurface(mesh,
                   {{0, 0, 0, 0, 1, 0, 0.5f, 0.25f},
                    {2, 0, 0, 0, 1, 0, 1, 0},
                    {2, 0, 2, 0, 1, 0, 1, 1},
                    {0, 0, 2, 0, 1, 0, 0, 1}},
                   {{0, 1, 2}, {0, 2, 3}});
    AddTestSurface(mesh, {{1e-7f, 123456789.0f, 1e10f, -0.25f, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                   {{2, 1, 0}});
    ASSERT_TRUE(SaveOBJ(mesh, "two.obj"));
    EXPECT_EQ(FileBytes("two.obj"),
              "v 0.00000000 0.00000000 0.00000000\r\n"
              "v 2.00000000 0.00000000 0.00000000\r\n"
              "v 2.00000000 0.00000000 2.00000000\r\n"
              "v 0.00000000 0.00000000 2.00000000\r\n"
              "v 1.00000001e-07 123456792. 1.00000000e+10\r\n"
              "v 0.00000000 0.00000000 0.00000000\r\n"
              "v 1.00000000 1.00000000 1.00000000\r\n"
              "vn 0.00000000 1.00000000 0.00000000\r\n"
              "vn 0.00000000 1.00000000 0.00000000\r\n"
              "vn 0.00000000 1.00000000 0.00000000\r\n"
              "vn 0.00000000 1.00000000 0.00000000\r\n"
              "vn -0.250000000 0.00000000 0.00000000\r\n"
              "vn 0.00000000 0.00000000 0.00000000\r\n"
              "vn 0.00000000 0.00000000 0.00000000\r\n"
              "vt 0.500000000 -0.250000000\r\n"
              "vt 1.00000000 -0.00000000\r\n"
              "vt 1.00000000 -1.00000000\r\n"
              "vt 0.00000000 -1.00000000\r\n"
              "vt 0.00000000 -0.00000000\r\n"
              "vt 0.00000000 -0.00000000\r\n"
              "vt 0.00000000 -0.00000000\r\n"
              "f 1/1 2/2 3/3\r\n"
              "f 1/1 3/3 4/4\r\n"
              "f 7/7 6/6 5/5\r\n");
}

// Indices are compared surface by surface, so the loader must undo the raising that the shared
// vertex chunk needed.
TEST_F(ModelExport, ASavedModelLoadsBackAsItWas) {
    auto mesh = CreateMesh();
    auto a = AddTestSurface(mesh,
                            {{0, 0, 0, 0, 0, -1, 0, 0},
                             {1, 0, 0, 0.6f, 0, -0.8f, 1, 0},
                             {1, 1, 0, 0, 1, 0, 1, 1},
                             {0, 1, 0.5f, -1, 0, 0, 0.25f, 0.75f}},
                            {{0, 1, 2}, {0, 2, 3}});
    auto b =
        AddTestSurface(mesh, {{5, 5, 5, 0, 0, 1, 0.1f, 0.2f}, {5, 6, 5}, {6, 5, 5}}, {{0, 1, 2}});
    VertexColor(a, 1, 255, 128, 0, 0.5f);
    VertexColor(a, 3, 10, 20, 30, 0.25f);
    VertexColor(b, 2, 0, 0, 255, 0);
    ASSERT_TRUE(SaveChunkedModel(mesh, "round.b3d"));
    auto loaded = LoadAnimMesh("round.b3d");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(CountSurfaces(loaded), 2);
    for (int i = 1; i <= 2; ++i) {
        auto saved = GetSurface(mesh, i), back = GetSurface(loaded, i);
        SCOPED_TRACE(i);
        EXPECT_EQ(back->brush.name, "brush" + std::to_string(i - 1));
        EXPECT_EQ(back->Indices(), saved->Indices());
        EXPECT_EQ(back->Positions(), saved->Positions());
        EXPECT_EQ(back->Normals(), saved->Normals());
        EXPECT_EQ(back->TexCoords(0), saved->TexCoords(0));
        ASSERT_EQ(back->Colours().size(), saved->Colours().size());
        // Colours are divided by 255 on saving and multiplied back on loading, which can change
        // the last bits; the other arrays must match exactly.
        for (std::size_t k = 0; k < saved->Colours().size(); ++k)
            EXPECT_FLOAT_EQ(back->Colours()[k], saved->Colours()[k]) << k;
    }
}

// Assimp's own reader: the node, the materials, the vertex and face counts.
class AssimpReads : public ModelExport {
  protected:
    // Without the program the test is skipped, but when the variable CI is set it fails, so that
    // an automated run cannot pass without this check.
    void SetUp() override {
        ModelExport::SetUp();
        if (std::system("command -v assimp >/dev/null 2>&1") == 0) return;
        if (std::getenv("CI")) FAIL() << "assimp (Debian package assimp-utils) is missing";
        GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils): not checked";
    }
    // raw: as the file has it, without Assimp's joining of vertices and materials.
    static std::string Info(const std::string& path, bool raw) {
        // Error output is merged in, so a failed import shows up in the trace.
        return CommandOutput("assimp info " + path + (raw ? " -r" : "") + " 2>&1");
    }
    static bool Has(const std::string& info, const std::string& text) {
        return info.find(text) != std::string::npos;
    }
    // A mesh of two surfaces: a quad on four vertices and a triangle.
    static std::shared_ptr<TMesh> TwoSurfaces() {
        auto mesh = CreateMesh();
        AddTestSurface(mesh,
                       {{0, 0, 0, 0, 0, -1, 0, 0},
                        {1, 0, 0, 0, 0, -1, 1, 0},
                        {1, 1, 0, 0, 0, -1, 1, 1},
                        {0, 1, 0, 0, 0, -1, 0, 1}},
                       {{0, 1, 2}, {0, 2, 3}});
        AddTestSurface(mesh, {{0, 0, 2, 0, 0, 1}, {1, 0, 2, 0, 0, 1}, {0, 1, 2, 0, 0, 1}},
                       {{0, 2, 1}});
        return mesh;
    }
};

// The quad's 4 vertices and the triangle's 3 make 7, and their 2 + 1 triangles make 3 faces. The
// raw reading lists all seven brushes as materials, although the two surfaces use just the first
// two.
TEST_F(AssimpReads, TheChunkedModel) {
    ASSERT_TRUE(SaveChunkedModel(TwoSurfaces(), "model.b3d"));
    const std::string joined = Info("model.b3d", false), raw = Info("model.b3d", true);
    SCOPED_TRACE(raw);
    EXPECT_TRUE(Has(joined, "Importing file ...                   OK"));
    EXPECT_TRUE(Has(joined, "Vertices:           7")) << joined;
    EXPECT_TRUE(Has(joined, "Faces:              3"));
    EXPECT_TRUE(Has(raw, "Meshes:             2"));
    EXPECT_TRUE(Has(raw, "Faces:              3"));
    EXPECT_TRUE(Has(raw, "Materials:          7"));
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Has(raw, "'brush" + std::to_string(i) + "'")) << i;
    EXPECT_TRUE(Has(raw, "asteroid (mesh 0, 1)"));
}

// The text names neither objects nor materials, so Assimp puts both surfaces into one mesh under
// its default object and gives it a single material.
TEST_F(AssimpReads, TheObjText) {
    ASSERT_TRUE(SaveOBJ(TwoSurfaces(), "model.obj"));
    const std::string info = Info("model.obj", false);
    SCOPED_TRACE(info);
    EXPECT_TRUE(Has(info, "Importing file ...                   OK"));
    EXPECT_TRUE(Has(info, "Vertices:           7"));
    EXPECT_TRUE(Has(info, "Faces:              3"));
    EXPECT_TRUE(Has(info, "Materials:          1"));
    EXPECT_TRUE(Has(info, "defaultobject (mesh 0)"));
}

}  // namespace
