// Surfaces: the vertices and triangles of a mesh, painted with one brush.
//
//   auto surface = CreateSurface(mesh);
//   int v0 = AddVertex(surface, 0, 0, 0, 0, 0);   // 0-based index of the new vertex
//   int v1 = AddVertex(surface, 1, 0, 0, 1, 0);
//   int v2 = AddVertex(surface, 1, 1, 0, 1, 1);
//   AddTriangle(surface, v0, v1, v2);             // its front is where (v1-v0) x (v2-v0) points
//   VertexColor(surface, v0, 510, 0, 0, 0.5f);    // kept as given; clamped only when drawn
//
// Vertex indices are 32-bit. A vertex or triangle index out of range is caught: reads give 0,
// writes are dropped, and a triangle with a corner that does not exist is not added. A new
// vertex is white with alpha 1, normal (0, 0, 0), and both coordinate sets at (u, v).
//
// A surface records what changed since the GL back end last saw it (positions, normals,
// colours, each texture coordinate set, triangles, with the range of vertices touched), so a
// frame uploads only that.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kit/brush.h"
#include "platform/kit/gl_garbage.h"
#include "platform/kit/ref.h"
#include "platform/kit/triangle_cull.h"

// The vertices a change touched: [first, end).
struct VertexRange {
    std::uint32_t first = UINT32_MAX, end = 0;

    void Add(std::uint32_t index) {
        if (index < first) first = index;
        if (index + 1 > end) end = index + 1;
    }
    bool Empty() const { return first >= end; }
    void Clear() { *this = {}; }
};

// The range a change touched and, within it, which pages of kPage vertices: a few scattered
// changes send and test again only their pages.
struct VertexChanges : VertexRange {
    static constexpr std::uint32_t kPage = 64;
    std::vector<std::uint8_t> pages;

    void Add(std::uint32_t index) {
        VertexRange::Add(index);
        const std::uint32_t page = index / kPage;
        if (page >= pages.size()) pages.resize(page + 1);
        pages[page] = 1;
    }
    bool Touched(std::uint32_t page) const { return page < pages.size() && pages[page]; }
    void Clear() {
        VertexRange::Clear();
        pages.assign(pages.size(), 0);
    }
};

enum VertexAttribute : int {
    kAttribPosition,
    kAttribNormal,
    kAttribColour,
    kAttribUV0,
    kAttribUV1,
    kAttribCount,
};

// GL names and sizes of a surface's buffers, kept by the back end.
struct SurfaceBuffers {
    unsigned int vertex[kAttribCount] = {};
    std::uint32_t capacity[kAttribCount] = {};  // vertices each buffer holds
    unsigned int index = 0;
    std::uint32_t index_capacity = 0;  // indices the index buffer holds
    unsigned int visible = 0;          // the triangles the last view could see
    std::uint32_t visible_capacity = 0;
    std::shared_ptr<GlGarbage> garbage;  // where the names go when the surface dies
};

// What the back end last found of a surface's triangles, kept to skip the work next time.
struct SurfaceCulling {
    std::uint64_t revision = UINT64_MAX;  // of the geometry the triangles were kept from
    std::uint64_t shape = UINT64_MAX;     // of the vertex count and the triangles
    Affine eye;
    CullView view;
    CullRules rules;
    std::vector<Occluder> occluders;
    TriangleCull cull;
    VertexChanges moved;  // vertices moved since the cull
    VertexRange stale;    // the part of the kept list the visible buffer does not hold yet
};

class TSurface {
  public:
    TSurface() = default;
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;
    ~TSurface();

    int CountVertices() const { return static_cast<int>(positions_.size() / 3); }
    int CountTriangles() const { return static_cast<int>(indices_.size() / 3); }
    bool HasVertex(int index) const { return index >= 0 && index < CountVertices(); }

    int AddVertex(float x, float y, float z, float u, float v);
    int AddTriangle(int a, int b, int c);
    void SetPosition(int index, float x, float y, float z);
    void SetNormal(int index, float nx, float ny, float nz);
    void SetColour(int index, float red, float green, float blue, float alpha);
    void SetTexCoords(int index, float u, float v, int set);
    void Clear(bool vertices, bool triangles);

    // Per vertex: 3 floats of position and normal, 4 of colour (red, green, blue 0..255 as
    // given, alpha), 2 of each coordinate set; the colours clamped into bytes for GL.
    const std::vector<float>& Positions() const { return positions_; }
    const std::vector<float>& Normals() const { return normals_; }
    const std::vector<float>& Colours() const { return colours_; }
    const std::vector<float>& TexCoords(int set) const { return set == 0 ? uv0_ : uv1_; }
    const std::vector<std::uint8_t>& ColourBytes() const { return colour_bytes_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    // True when every triangle corner names an existing vertex.
    bool TrianglesValid() const { return max_index_ < positions_.size() / 3 || indices_.empty(); }

    VertexChanges& Changed(VertexAttribute attribute) { return changed_[attribute]; }
    bool& TrianglesChanged() { return triangles_changed_; }
    SurfaceBuffers& Buffers() { return buffers_; }
    SurfaceCulling& Culling() { return culling_; }
    // Counts every change of positions or triangles.
    std::uint64_t Revision() const { return revision_; }
    // Counts only the changes of the vertex count and of the triangles.
    std::uint64_t ShapeRevision() const { return shape_revision_; }

    TBrush brush;

  private:
    void Touch(int index);

    std::vector<float> positions_, normals_, colours_, uv0_, uv1_;
    std::vector<std::uint8_t> colour_bytes_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t max_index_ = 0;
    VertexChanges changed_[kAttribCount];
    bool triangles_changed_ = true;
    std::uint64_t revision_ = 0, shape_revision_ = 0;
    SurfaceBuffers buffers_;
    SurfaceCulling culling_;
};

class TMesh;

// With a brush, the surface is painted with a copy of it.
std::shared_ptr<TSurface> CreateSurface(Ref<TMesh> mesh, Ref<TBrush> brush = nullptr);
void PaintSurface(Ref<TSurface> surface, Ref<TBrush> brush);
void ClearSurface(Ref<TSurface> surface, int vertices = 1, int triangles = 1);

// The index of the new vertex (from 0); -1 without a surface. w is not kept.
int AddVertex(Ref<TSurface> surface, float x, float y, float z, float u = 0, float v = 0,
              float w = 0);
// The index of the new triangle; -1 when a corner does not exist.
int AddTriangle(Ref<TSurface> surface, int a, int b, int c);
int CountVertices(Ref<TSurface> surface);
int CountTriangles(Ref<TSurface> surface);
// Corner 0, 1 or 2 of a triangle; 0 out of range.
int TriangleVertex(Ref<TSurface> surface, int triangle, int corner);

void VertexCoords(Ref<TSurface> surface, int index, float x, float y, float z);
void VertexNormal(Ref<TSurface> surface, int index, float nx, float ny, float nz);
void VertexColor(Ref<TSurface> surface, int index, float red, float green, float blue,
                 float alpha = 1);
void VertexTexCoords(Ref<TSurface> surface, int index, float u, float v, float w = 0, int set = 0);

float VertexX(Ref<TSurface> surface, int index);
float VertexY(Ref<TSurface> surface, int index);
float VertexZ(Ref<TSurface> surface, int index);
float VertexNX(Ref<TSurface> surface, int index);
float VertexNY(Ref<TSurface> surface, int index);
float VertexNZ(Ref<TSurface> surface, int index);
float VertexU(Ref<TSurface> surface, int index, int set = 0);
float VertexV(Ref<TSurface> surface, int index, int set = 0);
float VertexRed(Ref<TSurface> surface, int index);
float VertexGreen(Ref<TSurface> surface, int index);
float VertexBlue(Ref<TSurface> surface, int index);
float VertexAlpha(Ref<TSurface> surface, int index);
