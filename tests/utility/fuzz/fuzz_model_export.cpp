// SaveChunkedModel and SaveOBJ on meshes built from the input, then LoadAnimMesh on the saved
// model: a mesh whose triangles all name existing vertices saves, and every triangle corner
// comes back with its position, normal, colour, alpha and coordinates, every surface with its
// brush; one with a triangle that names a removed vertex saves nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/kit/entity.h"
#include "platform/kit/mesh.h"
#include "platform/kit/model_loader.h"
#include "platform/kit/texture.h"
#include "support/fuzz_scratch.h"
#include "utility/chunk_writer.h"
#include "utility/model_export.h"

namespace {

// Any bit pattern: infinities and NaNs too.
float AnyFloat(FuzzedDataProvider& in) {
    return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
}

bool Same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// False when a triangle of the surface names a removed vertex.
bool BuildSurface(FuzzedDataProvider& in, TMesh& mesh) {
    auto s = CreateSurface(&mesh);
    const int vertices = in.ConsumeIntegralInRange(0, 40);
    for (int v = 0; v < vertices; ++v) {
        const float x = AnyFloat(in), y = AnyFloat(in), z = AnyFloat(in);
        const float u = AnyFloat(in), w = AnyFloat(in);
        AddVertex(s, x, y, z, u, w);
        const float nx = AnyFloat(in), ny = AnyFloat(in), nz = AnyFloat(in);
        VertexNormal(s, v, nx, ny, nz);
        const float red = AnyFloat(in), green = AnyFloat(in), blue = AnyFloat(in);
        VertexColor(s, v, red, green, blue, AnyFloat(in));
    }
    const int triangles = in.ConsumeIntegralInRange(0, 40);
    for (int t = 0; t < triangles; ++t) {
        const int a = in.ConsumeIntegralInRange(0, vertices);
        const int b = in.ConsumeIntegralInRange(0, vertices);
        const int c = in.ConsumeIntegralInRange(0, vertices);
        AddTriangle(s, a, b, c);  // a corner past the last vertex is refused
    }
    if (in.ConsumeIntegralInRange(0, 7) != 0) return true;
    ClearSurface(s, 1, 0);
    return CountTriangles(s) == 0;
}

void CheckLoaded(TMesh& saved, TMesh& loaded) {
    Check(CountSurfaces(&loaded) == CountSurfaces(&saved));
    for (int i = 1; i <= CountSurfaces(&saved); ++i) {
        auto s = GetSurface(&saved, i), l = GetSurface(&loaded, i);
        Check(CountTriangles(l) == CountTriangles(s));
        if (i - 1 < ModelTextureCount) Check(l->brush.name == "brush" + std::to_string(i - 1));
        for (int t = 0; t < CountTriangles(s); ++t)
            for (int corner = 0; corner < 3; ++corner) {
                const int a = TriangleVertex(s, t, corner), b = TriangleVertex(l, t, corner);
                Check(Same(VertexX(l, b), VertexX(s, a)) && Same(VertexY(l, b), VertexY(s, a)) &&
                      Same(VertexZ(l, b), VertexZ(s, a)));
                Check(Same(VertexNX(l, b), VertexNX(s, a)) &&
                      Same(VertexNY(l, b), VertexNY(s, a)) && Same(VertexNZ(l, b), VertexNZ(s, a)));
                Check(Same(VertexU(l, b), VertexU(s, a)) && Same(VertexV(l, b), VertexV(s, a)));
                // Stored as fractions of 255 and multiplied back.
                Check(Same(VertexRed(l, b), VertexRed(s, a) / 255.0f * 255.0f));
                Check(Same(VertexGreen(l, b), VertexGreen(s, a) / 255.0f * 255.0f));
                Check(Same(VertexBlue(l, b), VertexBlue(s, a) / 255.0f * 255.0f));
                Check(Same(VertexAlpha(l, b), VertexAlpha(s, a)));
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool created = [] {
        CreateModelTextureNames();
        CreateChunkStack();
        return true;
    }();
    (void)created;
    FuzzedDataProvider in(data, size);
    ModelTextureCount = in.ConsumeIntegralInRange(-1, 9);
    for (std::string& name : ModelTextureNames) name = in.ConsumeRandomLengthString(6);

    auto mesh = CreateMesh();
    bool valid = true;
    const int surfaces = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < surfaces; ++i) valid = BuildSurface(in, *mesh) && valid;

    const std::filesystem::path& folder = FuzzScratch();
    const std::string model = (folder / "model.b3d").string();
    const std::string text = (folder / "model.obj").string();
    Check(SaveChunkedModel(mesh, model) == valid);
    Check(SaveOBJ(mesh, text) == valid);
    Check(ChunkDepth == 0);
    if (valid) {
        auto loaded = LoadAnimMesh(model);
        Check(loaded != nullptr);
        CheckLoaded(*mesh, *loaded);
        FreeEntity(loaded);
    }
    FreeEntity(mesh);
    TextureList.clear();
    return 0;
}
