/*
 * Keeps a surface's vertex data in parallel arrays and, beside them, the notes the GL back end
 * needs to upload and cull only what changed. The setters check the index, store the value and
 * mark the vertex in the change list of its attribute; moves and new geometry also raise the
 * revision counters. The free functions forward to the members and turn a null surface into a
 * no-op, 0 or -1. Vertices must exist before a triangle can name them. Nothing here calls GL: a
 * dying surface only queues its buffer names.
 */
#include "platform/kit/surface.h"

#include <algorithm>

#include "platform/kit/mesh.h"

// The list is made on the first call. Each TTexture holds its own share of it, so a texture that
// outlives this static, such as one still in TextureList at exit, can still queue its names.
std::shared_ptr<GlGarbage> SharedGlGarbage() {
    static std::shared_ptr<GlGarbage> garbage = std::make_shared<GlGarbage>();
    return garbage;
}

// Queues the non-zero buffer names rather than deleting them, so destruction needs no GL context.
// Without a list in buffers_ nothing is queued.
TSurface::~TSurface() {
    if (!buffers_.garbage) return;
    for (unsigned int name : buffers_.vertex)
        if (name) buffers_.garbage->buffers.push_back(name);
    for (unsigned int name : {buffers_.index, buffers_.visible})
        if (name) buffers_.garbage->buffers.push_back(name);
}

namespace {

std::uint8_t ColourByte(float value) {
    if (!(value > 0)) return 0;  // NaN too
    // The clamp comes before the cast because converting a float beyond the byte's range is
    // undefined. Adding 0.5 rounds to the nearest: 127.5 becomes 128.
    return value >= 255 ? 255 : static_cast<std::uint8_t>(value + 0.5f);
}

}  // namespace

// Marks a new vertex as changed in every attribute, since AddVertex appends to all the arrays.
// Both revisions rise because the vertex count has changed.
void TSurface::Touch(int index) {
    ++revision_;
    ++shape_revision_;
    for (VertexChanges& changes : changed_) changes.Add(static_cast<std::uint32_t>(index));
    culling_.moved.Add(static_cast<std::uint32_t>(index));
}

int TSurface::AddVertex(float x, float y, float z, float u, float v) {
    int index = CountVertices();
    positions_.insert(positions_.end(), {x, y, z});
    normals_.insert(normals_.end(), {0.0f, 0.0f, 0.0f});
    colours_.insert(colours_.end(), {255.0f, 255.0f, 255.0f, 1.0f});
    colour_bytes_.insert(colour_bytes_.end(), {255, 255, 255, 255});
    uv0_.insert(uv0_.end(), {u, v});
    uv1_.insert(uv1_.end(), {u, v});
    Touch(index);
    return index;
}

int TSurface::AddTriangle(int a, int b, int c) {
    // All three corners are checked before anything is stored, so a rejected triangle leaves no
    // partial indices behind.
    if (!HasVertex(a) || !HasVertex(b) || !HasVertex(c)) return -1;
    int index = CountTriangles();
    for (int corner : {a, b, c}) {
        indices_.push_back(static_cast<std::uint32_t>(corner));
        // The running maximum lets TrianglesValid compare one number with the vertex count instead
        // of scanning every index.
        max_index_ = std::max(max_index_, static_cast<std::uint32_t>(corner));
    }
    triangles_changed_ = true;
    ++revision_;
    ++shape_revision_;
    return index;
}

// A move raises revision_ but not shape_revision_, as the vertex count and the triangles stay as
// they were.
void TSurface::SetPosition(int index, float x, float y, float z) {
    if (!HasVertex(index)) return;
    float* p = &positions_[3 * index];
    p[0] = x, p[1] = y, p[2] = z;
    changed_[kAttribPosition].Add(index);
    culling_.moved.Add(index);
    ++revision_;
}

void TSurface::SetNormal(int index, float nx, float ny, float nz) {
    if (!HasVertex(index)) return;
    float* n = &normals_[3 * index];
    n[0] = nx, n[1] = ny, n[2] = nz;
    // No revision rises here, nor for colours and texture coordinates: the counters follow only
    // positions and triangles.
    changed_[kAttribNormal].Add(index);
}

void TSurface::SetColour(int index, float red, float green, float blue, float alpha) {
    if (!HasVertex(index)) return;
    float* c = &colours_[4 * index];
    c[0] = red, c[1] = green, c[2] = blue, c[3] = alpha;
    std::uint8_t* bytes = &colour_bytes_[4 * index];
    bytes[0] = ColourByte(red);
    bytes[1] = ColourByte(green);
    bytes[2] = ColourByte(blue);
    bytes[3] = ColourByte(alpha * 255);
    changed_[kAttribColour].Add(index);
}

void TSurface::SetTexCoords(int index, float u, float v, int set) {
    // Any other set must stop here, because the choices below would take it for set 1.
    if (!HasVertex(index) || (set != 0 && set != 1)) return;
    float* t = &(set == 0 ? uv0_ : uv1_)[2 * index];
    t[0] = u, t[1] = v;
    changed_[set == 0 ? kAttribUV0 : kAttribUV1].Add(index);
}

// Clearing only the vertices keeps the indices and max_index_, so TrianglesValid is false until
// enough vertices have been added again.
void TSurface::Clear(bool vertices, bool triangles) {
    ++revision_;
    ++shape_revision_;
    if (vertices) {
        for (auto* data : {&positions_, &normals_, &colours_, &uv0_, &uv1_}) data->clear();
        colour_bytes_.clear();
        // The pending ranges name vertices that no longer exist.
        for (VertexChanges& changes : changed_) changes.Clear();
    }
    if (triangles) {
        indices_.clear();
        max_index_ = 0;
        triangles_changed_ = true;
    }
}

std::shared_ptr<TSurface> CreateSurface(Ref<TMesh> mesh, Ref<TBrush> brush) {
    if (!mesh) return nullptr;
    auto surface = std::make_shared<TSurface>();
    if (brush) surface->brush = *brush;
    mesh->surfaces.push_back(surface);
    return surface;
}

void PaintSurface(Ref<TSurface> surface, Ref<TBrush> brush) {
    if (surface && brush) surface->brush = *brush;
}

void ClearSurface(Ref<TSurface> surface, int vertices, int triangles) {
    if (surface) surface->Clear(vertices != 0, triangles != 0);
}

int AddVertex(Ref<TSurface> surface, float x, float y, float z, float u, float v, float) {
    return surface ? surface->AddVertex(x, y, z, u, v) : -1;
}

int AddTriangle(Ref<TSurface> surface, int a, int b, int c) {
    return surface ? surface->AddTriangle(a, b, c) : -1;
}

int CountVertices(Ref<TSurface> surface) {
    return surface ? surface->CountVertices() : 0;
}

int CountTriangles(Ref<TSurface> surface) {
    return surface ? surface->CountTriangles() : 0;
}

// The 0 for a bad argument is also a valid vertex index, so a caller that must tell them apart
// checks the range first.
int TriangleVertex(Ref<TSurface> surface, int triangle, int corner) {
    if (!surface || triangle < 0 || triangle >= surface->CountTriangles() || corner < 0 ||
        corner > 2)
        return 0;
    return static_cast<int>(surface->Indices()[3 * triangle + corner]);
}

void VertexCoords(Ref<TSurface> surface, int index, float x, float y, float z) {
    if (surface) surface->SetPosition(index, x, y, z);
}

void VertexNormal(Ref<TSurface> surface, int index, float nx, float ny, float nz) {
    if (surface) surface->SetNormal(index, nx, ny, nz);
}

void VertexColor(Ref<TSurface> surface, int index, float red, float green, float blue,
                 float alpha) {
    if (surface) surface->SetColour(index, red, green, blue, alpha);
}

void VertexTexCoords(Ref<TSurface> surface, int index, float u, float v, float, int set) {
    if (surface) surface->SetTexCoords(index, u, v, set);
}

namespace {

using Array = const std::vector<float>& (TSurface::*)() const;

// Component k of vertex index in an array of stride components per vertex; 0 out of range.
float Read(Ref<TSurface> surface, Array array, int stride, int index, int k) {
    if (!surface || !surface->HasVertex(index)) return 0;
    // Colours have stride 4, so the alpha (k = 3) of vertex 2 is element 4 * 2 + 3 = 11.
    return ((*surface).*array)()[stride * index + k];
}

}  // namespace

float VertexX(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Positions, 3, i, 0);
}
float VertexY(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Positions, 3, i, 1);
}
float VertexZ(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Positions, 3, i, 2);
}
float VertexNX(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Normals, 3, i, 0);
}
float VertexNY(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Normals, 3, i, 1);
}
float VertexNZ(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Normals, 3, i, 2);
}
float VertexRed(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Colours, 4, i, 0);
}
float VertexGreen(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Colours, 4, i, 1);
}
float VertexBlue(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Colours, 4, i, 2);
}
float VertexAlpha(Ref<TSurface> s, int i) {
    return Read(s, &TSurface::Colours, 4, i, 3);
}

float VertexU(Ref<TSurface> surface, int index, int set) {
    if (!surface || (set != 0 && set != 1)) return 0;
    return surface->HasVertex(index) ? surface->TexCoords(set)[2 * index] : 0;
}

float VertexV(Ref<TSurface> surface, int index, int set) {
    if (!surface || (set != 0 && set != 1)) return 0;
    return surface->HasVertex(index) ? surface->TexCoords(set)[2 * index + 1] : 0;
}
