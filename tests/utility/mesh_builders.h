// Small meshes for the tests of the mesh functions, and a fresh kit world with the utility
// library's work tables for each test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "platform/kit/kit_test_support.h"
#include "platform/kit/mesh.h"
#include "utility/chunk_writer.h"
#include "utility/model_export.h"
#include "utility/normals.h"
#include "utility/uv_weld.h"
#include "utility/vertex_colours.h"

struct TestVertex {
    float x, y, z;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
};

inline int AddTestVertex(const std::shared_ptr<TSurface>& s, const TestVertex& v) {
    const int i = AddVertex(s, v.x, v.y, v.z, v.u, v.v);
    VertexNormal(s, i, v.nx, v.ny, v.nz);
    return i;
}

// A surface of the vertices and triangles (corner triples) given.
inline std::shared_ptr<TSurface> AddTestSurface(
    const std::shared_ptr<TMesh>& mesh, std::initializer_list<TestVertex> vertices,
    std::initializer_list<std::array<int, 3>> triangles) {
    auto s = CreateSurface(mesh);
    for (const TestVertex& v : vertices) AddTestVertex(s, v);
    for (const auto& t : triangles) AddTriangle(s, t[0], t[1], t[2]);
    return s;
}

// The triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) facing +z, with coordinates (0, 0), (1, 0),
// (0, 1).
inline std::shared_ptr<TSurface> AddUnitTriangle(const std::shared_ptr<TMesh>& mesh) {
    return AddTestSurface(
        mesh, {{0, 0, 0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 1, 1, 0}, {0, 1, 0, 0, 0, 1, 0, 1}},
        {{0, 1, 2}});
}

// Each test: an empty world, the work tables as the start-up makes them, no triangle records.
class MeshTest : public FreshWorldInTempDir {
  protected:
    void SetUp() override {
        FreshWorldInTempDir::SetUp();
        ModelTextureCount = 7;
        CreateModelTextureNames();
        CreateChunkStack();
        SetChunkStream(nullptr);
        CreateVertexColorTable();
        CreateSmoothingTables();
        TTris::TrisList.clear();
    }
};
