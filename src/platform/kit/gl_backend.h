// The GL back end's own declarations, shared by its files and included by no other: the
// switches and counts of RenderWorld, a surface's look, the draw list, a camera's pass, and what
// each file gives the others.
//
//   gl_uploads.cpp         buffers sent where they changed, texture levels, texture names
//   gl_draw_list.cpp       looks and the draw list
//   gl_state.cpp           the GL state around RenderWorld and of each draw
//   gl_draw.cpp            the cull and the draw of one surface
//   gl_stacked_layers.cpp  additive layers on the same geometry in one pass
//   gl_render.cpp          the lights, a camera's pass, RenderWorld and its switches
#pragma once

#include <GL/glew.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/kit/brush.h"
#include "platform/kit/geometry.h"
#include "platform/kit/render.h"
#include "platform/kit/surface.h"
#include "platform/kit/triangle_cull.h"

class TCamera;
class TEntity;
class TLight;
class TPixmap;
class TTexture;

namespace gl_backend {

// The switches of render.h and what the last RenderWorld counted.
inline bool wireframe = false;
inline bool cull_hidden = true;
inline bool shortcuts = true;
inline bool stack_layers = true;
inline RenderCounts counts;
inline int units_enabled = 0;  // texture units the last draw left on

inline float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// The affine map into the current GL matrix, column by column.
inline void LoadMatrix(const Affine& a) {
    GLdouble m[16];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[4 * c + r] = a.linear.m[r][c];
    m[3] = m[7] = m[11] = 0;
    m[12] = a.translation.x, m[13] = a.translation.y, m[14] = a.translation.z, m[15] = 1;
    glLoadMatrixd(m);
}

struct Layer {
    TTexture* tex = nullptr;
    int frame = 0;
};

// What an entity and a surface brush make together.
struct Look {
    float colour[4] = {1, 1, 1, 1};
    int fx = 0;
    int blend = 1;
    std::array<Layer, kTextureLayers> layers;
    bool blended = false;
    bool masked = false;
};

struct DrawItem {
    TEntity* entity;
    TSurface* surface;
    Affine world;
    Look look;
};

struct Scene {
    std::vector<TCamera*> cameras;
    std::vector<TLight*> lights;
    std::vector<std::pair<TEntity*, Affine>> drawables;  // meshes and sprites with their world
};

// One camera's pass: its view for the cull and the occluders drawn so far.
struct Pass {
    Affine view;
    CullView cull_view;
    int depth_bits = 0;
    bool single_sample = true;  // a pixel is covered at its centre only
    std::vector<Occluder> occluders;
};

// gl_uploads.cpp
void DeleteGarbage();
void SyncBuffer(GLenum target, GLuint& name, std::uint32_t& capacity, const void* data,
                std::uint32_t count, std::size_t size, VertexRange changed);
void SyncAttribute(TSurface& surface, VertexAttribute attribute, const void* data,
                   std::size_t size);
void SyncIndices(TSurface& surface);
void TexImageLevel(const TPixmap& pixels, int level);
GLuint TextureName(TTexture& tex, int frame, bool cube);

// gl_draw_list.cpp
void Collect(TEntity& entity, const Affine& parentWorld, Scene& scene);
std::vector<DrawItem> DrawList(const Scene& scene, const TCamera& camera);

// gl_state.cpp
void BaseState();
void SetToggle(GLenum capability, bool on);
void TextureParameters(GLenum target, const TTexture& tex);
void TextureMatrix(const TTexture& tex);
void UseUnit(int unit);
int BindLayers(TSurface& surface, const Look& look);
void EntityAlphaUnit(int unit, float alpha);
void DisableUnitsFrom(int first);
void BlendState(const Look& look);
void LeaveState();

// gl_draw.cpp
CullRules RulesFor(const DrawItem& item, const Pass& pass);
const std::vector<std::uint32_t>* VisibleTriangles(TSurface& surface, const Affine& eye,
                                                   CullRules rules, const Pass& pass);
void FindOccluders(const std::vector<DrawItem>& items, Pass& pass);
void DrawTriangles(TSurface& surface, const std::vector<std::uint32_t>* visible);
void Draw(const DrawItem& item, Pass& pass);

// gl_stacked_layers.cpp
std::size_t StackLength(const std::vector<DrawItem>& items, std::size_t first, std::size_t last);
void DrawStack(const std::vector<DrawItem>& items, std::size_t first, std::size_t count,
               Pass& pass);

}  // namespace gl_backend
