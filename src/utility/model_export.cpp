/*
 * Writes a mesh either as nested binary chunks or as OBJ text. Both savers check the triangle
 * indices before they open a file, then hand a writer function to the file helper. The binary path
 * goes through a chunk stream shared by the whole module, which SaveChunkedModel sets and clears
 * around the writing, and a refusal in any chunk travels up as false. Surfaces keep their own
 * vertex numbering, so both formats join the vertices into one list and shift each surface's
 * triangle indices by the vertices before it.
 */
#include "utility/model_export.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/core/text.h"
#include "platform/io/stream.h"
#include "platform/kit/mesh.h"
#include "utility/chunk_writer.h"
#include "utility/file_writing.h"

namespace {

// Every triangle corner of every surface names a vertex of its surface.
bool TrianglesValid(Ref<TMesh> mesh) {
    // Surfaces are counted from 1, vertices and triangles from 0, throughout these functions.
    for (int i = 1; i <= CountSurfaces(mesh); ++i)
        if (!GetSurface(mesh, i)->TrianglesValid()) return false;
    return true;
}

// A chunk around what body writes; false when the chunk writer or body refuses.
bool Chunk(std::string_view tag, const std::function<bool()>& body) {
    // The order of the && matters: body writes only inside an opened chunk, and the chunk is ended
    // only after body succeeded. A false passes through the enclosing Chunk calls and gives up the
    // export.
    return BeginChunk(tag) && body() && EndChunk();
}

std::string TextureName(int i) {
    // ModelTextureCount can be raised without refilling the name table, so the index is checked
    // here.
    return i < static_cast<int>(ModelTextureNames.size()) ? ModelTextureNames[i] : std::string();
}

bool WriteTextures() {
    for (int i = 1; i <= ModelTextureCount; ++i) {
        WriteChunkString(TextureName(i));
        WriteChunkInt(1);  // flags
        WriteChunkInt(1);  // blend
        for (float value : {0.0f, 0.0f, 1.0f, 1.0f, 0.0f}) WriteChunkFloat(value);
    }
    return true;
}

bool WriteBrush(int i) {
    WriteChunkInt(1);  // textures
    WriteChunkString("brush" + IntText(i - 1));
    for (float value : {1.0f, 1.0f, 1.0f, 1.0f, 0.0f}) WriteChunkFloat(value);
    WriteChunkInt(1);  // blend
    WriteChunkInt(2);  // fx
    // The texture's index from 0, in the order WriteTextures wrote them: i = 1 is "brush0" with
    // texture 0.
    WriteChunkInt(i - 1);
    return true;
}

bool WriteNode(Ref<TMesh> mesh) {
    WriteChunkString("asteroid");
    for (float value : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f})
        WriteChunkFloat(value);
    // The mesh chunk is nested in the node, so it has to be written before the node's chunk ends.
    return WriteMeshChunk(mesh);
}

bool WriteModel(Ref<TMesh> mesh) {
    return Chunk("BB3D", [&] {
        WriteChunkInt(1);
        if (!Chunk("TEXS", WriteTextures)) return false;
        for (int i = 1; i <= ModelTextureCount; ++i)
            if (!Chunk("BRUS", [i] { return WriteBrush(i); })) return false;
        return Chunk("NODE", [&] { return WriteNode(mesh); });
    });
}

bool WriteVertices(Ref<TMesh> mesh) {
    // These three values describe the layout of the vertices below: 3 floats of position, 3 of
    // normal, 4 of colour and one set of 2 coordinates, 12 in total. Change them together.
    WriteChunkInt(3);  // normals and colours
    WriteChunkInt(1);  // coordinate sets
    WriteChunkInt(2);  // coordinates per set
    for (int i = 1; i <= CountSurfaces(mesh); ++i) {
        auto s = GetSurface(mesh, i);
        for (int v = 0; v < CountVertices(s); ++v) {
            for (float value :
                 {VertexX(s, v), VertexY(s, v), VertexZ(s, v), VertexNX(s, v), VertexNY(s, v),
                  VertexNZ(s, v), VertexRed(s, v) / 255.0f, VertexGreen(s, v) / 255.0f,
                  VertexBlue(s, v) / 255.0f, VertexAlpha(s, v), VertexU(s, v), VertexV(s, v)})
                WriteChunkFloat(value);
        }
    }
    return true;
}

bool WriteTriangles(Ref<TSurface> s, int brush, int base) {
    WriteChunkInt(brush);
    for (int t = 0; t < CountTriangles(s); ++t)
        for (int corner = 0; corner < 3; ++corner)
            WriteChunkInt(base + TriangleVertex(s, t, corner));
    return true;
}

// Zero of either sign as positive zero.
float PositiveZero(float value) {
    // Negative zero compares equal to 0, so it is replaced too and no "-0" gets into the text.
    return value == 0 ? 0.0f : value;
}

std::string Numbers(float a, float b) {
    return FloatText(a) + " " + FloatText(b);
}
std::string Numbers(float a, float b, float c) {
    return Numbers(a, b) + " " + FloatText(c);
}

void WriteObjText(Ref<TMesh> mesh, TStream& out) {
    const int n = CountSurfaces(mesh);
    // Called once per line type, so v, vn and vt lines follow the same vertex order and share
    // their numbering.
    auto forEachVertex = [&](const std::function<std::string(TSurface*, int)>& line) {
        for (int i = 1; i <= n; ++i) {
            auto s = GetSurface(mesh, i);
            for (int v = 0; v < CountVertices(s); ++v) out.WriteLine(line(s.get(), v));
        }
    };
    forEachVertex([](TSurface* s, int v) {
        return "v " + Numbers(VertexX(s, v), VertexY(s, v), VertexZ(s, v));
    });
    forEachVertex([](TSurface* s, int v) {
        return "vn " + Numbers(PositiveZero(VertexNX(s, v)), PositiveZero(VertexNY(s, v)),
                               PositiveZero(VertexNZ(s, v)));
    });
    forEachVertex(
        [](TSurface* s, int v) { return "vt " + Numbers(VertexU(s, v), -VertexV(s, v)); });
    // OBJ counts vertices from 1. If the first surface has 4 vertices, vertex 0 of the second is
    // number 5.
    int base = 1;
    for (int i = 1; i <= n; ++i) {
        auto s = GetSurface(mesh, i);
        for (int t = 0; t < CountTriangles(s); ++t) {
            std::string line = "f";
            for (int corner = 0; corner < 3; ++corner) {
                const std::string index = IntText(base + TriangleVertex(s, t, corner));
                // One index serves both position and texture coordinate.
                line += " " + index + "/" + index;
            }
            out.WriteLine(line);
        }
        base += CountVertices(s);
    }
}

}  // namespace

void CreateModelTextureNames() {
    // One entry more than the count, since entry 0 is unused; a negative count gives an empty
    // table. Names set earlier are dropped.
    ModelTextureNames.assign(std::max(ModelTextureCount + 1, 0), std::string());
}

bool SaveChunkedModel(Ref<TMesh> mesh, const std::string& path) {
    if (!mesh || !TrianglesValid(mesh)) return false;
    return WriteWholeFileIf(path, [&](TStream& out) {
        // The chunk functions write to this shared stream, so it must be set before WriteModel
        // starts.
        SetChunkStream(&out);
        const bool written = WriteModel(mesh);
        SetChunkStream(nullptr);  // the stream closes with the file
        return written;
    });
}

// Needs a chunk stream to be set already, as SaveChunkedModel does.
bool WriteMeshChunk(Ref<TMesh> mesh) {
    return Chunk("MESH", [&] {
        WriteChunkInt(-1);  // no brush of its own
        if (!Chunk("VRTS", [&] { return WriteVertices(mesh); })) return false;
        // Must advance in the surface order of WriteVertices: surfaces of 4 and 3 vertices get
        // bases 0 and 4. The body runs at once, so it sees base before the addition below.
        int base = 0;
        for (int i = 1; i <= CountSurfaces(mesh); ++i) {
            auto s = GetSurface(mesh, i);
            if (!Chunk("TRIS", [&] { return WriteTriangles(s, i - 1, base); })) return false;
            base += CountVertices(s);
        }
        return true;
    });
}

bool SaveOBJ(Ref<TMesh> mesh, const std::string& path) {
    if (!mesh || !TrianglesValid(mesh)) return false;
    return WriteWholeFile(path, [&](TStream& out) { WriteObjText(mesh, out); });
}
