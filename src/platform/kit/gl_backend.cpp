// The one place that talks to OpenGL: uploads, state and drawing for RenderWorld.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kit/camera.h"
#include "platform/kit/light.h"
#include "platform/kit/mesh.h"
#include "platform/kit/render.h"
#include "platform/kit/sprite.h"
#include "platform/kit/texture.h"
#include "platform/kit/texture_upload.h"
#include "platform/kit/triangle_cull.h"

namespace {

bool wireframe = false;
bool cull_hidden = true;
GLuint white_texture = 0;  // samples as 1: the unit that multiplies in the entity's alpha
int units_enabled = 0;     // texture units the last draw left on

constexpr int kMaxLights = 8;
// Below this many triangles a surface costs less to draw whole than to sort.
constexpr int kCullMinimum = 64;

float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// Kit space to GL space: z changes sign.
const Mat3 kMirror = Mat3::Scale({1, 1, -1});

void LoadMatrix(const Affine& a) {
    GLdouble m[16];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[4 * c + r] = a.linear.m[r][c];
    m[3] = m[7] = m[11] = 0;
    m[12] = a.translation.x, m[13] = a.translation.y, m[14] = a.translation.z, m[15] = 1;
    glLoadMatrixd(m);
}

// ---- uploads ----

void DeleteGarbage() {
    GlGarbage& garbage = *SharedGlGarbage();
    if (!garbage.textures.empty())
        glDeleteTextures(static_cast<GLsizei>(garbage.textures.size()), garbage.textures.data());
    if (!garbage.buffers.empty())
        glDeleteBuffers(static_cast<GLsizei>(garbage.buffers.size()), garbage.buffers.data());
    garbage.textures.clear();
    garbage.buffers.clear();
}

// Makes a buffer hold the data of count items of size bytes, sending what changed.
void SyncBuffer(GLenum target, GLuint& name, std::uint32_t& capacity, const void* data,
                std::uint32_t count, std::size_t size, VertexRange changed) {
    if (!name) glGenBuffers(1, &name);
    glBindBuffer(target, name);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (capacity < count) {
        capacity = count + count / 4;
        glBufferData(target, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_DYNAMIC_DRAW);
        changed = {0, count};
    }
    std::uint32_t end = std::min(changed.end, count);
    if (changed.first >= end) return;
    if (changed.first == 0 && end == count)  // all of it: orphan instead of waiting for the GPU
        glBufferData(target, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(target, static_cast<GLintptr>(changed.first * size),
                    static_cast<GLsizeiptr>((end - changed.first) * size),
                    bytes + changed.first * size);
}

void SyncAttribute(TSurface& surface, VertexAttribute attribute, const void* data,
                   std::size_t size) {
    SurfaceBuffers& b = surface.Buffers();
    VertexRange& changed = surface.Changed(attribute);
    SyncBuffer(GL_ARRAY_BUFFER, b.vertex[attribute], b.capacity[attribute], data,
               static_cast<std::uint32_t>(surface.CountVertices()), size, changed);
    changed.Clear();
}

void SyncIndices(TSurface& surface) {
    SurfaceBuffers& b = surface.Buffers();
    auto count = static_cast<std::uint32_t>(surface.Indices().size());
    VertexRange all;
    if (surface.TrianglesChanged() && count > 0) all = {0, count};
    SyncBuffer(GL_ELEMENT_ARRAY_BUFFER, b.index, b.index_capacity, surface.Indices().data(), count,
               sizeof(std::uint32_t), all);
    surface.TrianglesChanged() = false;
}

// RGBA8888 pixels, rows a pitch apart, into a level of the bound 2D texture.
void TexImageLevel(const TPixmap& pixels, int level) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.Pitch() / BytesPerPixel(pixels.Format()));
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.PixelPtr());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void UploadTexture2D(const TPixmap& pixels, bool mipmaps, int& levels) {
    bool generate = mipmaps && glGenerateMipmap != nullptr;  // GL 3.0; before it, GL 1.4's way
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmaps && !generate ? GL_TRUE : GL_FALSE);
    TexImageLevel(pixels, 0);
    levels = 0;
    if (!mipmaps) return;
    if (generate) glGenerateMipmap(GL_TEXTURE_2D);
    for (int size = std::max(pixels.Width(), pixels.Height()); size > 1; size /= 2) ++levels;
}

// Faces side by side in the kit's order: left, front, right, back, up, down.
void UploadCubeMap(TPixmap& strip) {
    static const GLenum kFaces[6] = {
        GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
        GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
        GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
    int size = strip.Height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, strip.Pitch() / 4);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(kFaces[face], 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     strip.PixelPtr(face * size, 0));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// The GL name of a texture frame, uploading its pixels the first time; 0 when it has none.
GLuint TextureName(TTexture& tex, int frame, bool cube) {
    if (frame < 0 || frame >= static_cast<int>(tex.gltex.size())) frame = 0;
    if (tex.gltex.empty()) return 0;
    GLuint& name = tex.gltex[frame];
    if (name) return name;
    if (cube) {
        if (!tex.cube_pixmap) return 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
        UploadCubeMap(*tex.cube_pixmap);
        return name;
    }
    if (frame >= static_cast<int>(tex.frame_pixmaps.size()) || !tex.frame_pixmaps[frame]) return 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    UploadTexture2D(*tex.frame_pixmaps[frame], (tex.flags & 8) != 0, tex.no_mipmaps);
    return name;
}

// ---- looks ----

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

Look LookOf(const TEntity& entity, const TBrush& brush) {
    Look look;
    look.colour[0] = Clamp01(entity.red / 255 * (brush.red / 255));
    look.colour[1] = Clamp01(entity.green / 255 * (brush.green / 255));
    look.colour[2] = Clamp01(entity.blue / 255 * (brush.blue / 255));
    look.colour[3] = Clamp01(entity.alpha * brush.alpha);
    look.fx = entity.fx | brush.fx;
    look.blend = entity.blend > 0 ? entity.blend : (brush.blend > 0 ? brush.blend : 1);
    bool alphaTexture = false;
    for (int i = 0; i < kTextureLayers; ++i) {
        Layer& layer = look.layers[i];
        if (entity.textures[i])
            layer = {entity.textures[i].get(), entity.frames[i]};
        else if (brush.tex[i])
            layer = {brush.tex[i].get(), brush.tex_frame};
        if (!layer.tex) continue;
        alphaTexture |= (layer.tex->flags & 2) != 0;
        look.masked |= (layer.tex->flags & 4) != 0;
    }
    look.blended = look.blend == 2 || look.blend == 3 || look.colour[3] < 1 ||
                   (look.fx & 32) != 0 || alphaTexture;
    return look;
}

// ---- the draw list ----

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

void Collect(TEntity& entity, const Affine& parentWorld, Scene& scene) {
    if (entity.Hidden()) return;
    Affine world = parentWorld * entity.LocalTransform();
    if (auto* camera = dynamic_cast<TCamera*>(&entity))
        scene.cameras.push_back(camera);
    else if (auto* light = dynamic_cast<TLight*>(&entity))
        scene.lights.push_back(light);
    else if (dynamic_cast<TMesh*>(&entity) || dynamic_cast<TSprite*>(&entity))
        scene.drawables.emplace_back(&entity, world);
    for (const auto& child : entity.Children()) Collect(*child, world, scene);
}

// The quad every sprite is drawn with: -1..1, its front towards -z.
TSurface& SpriteQuad() {
    static TSurface quad;
    if (quad.CountVertices() == 0) {
        quad.AddVertex(-1, 1, 0, 0, 0);
        quad.AddVertex(1, 1, 0, 1, 0);
        quad.AddVertex(1, -1, 0, 1, 1);
        quad.AddVertex(-1, -1, 0, 0, 1);
        for (int i = 0; i < 4; ++i) quad.SetNormal(i, 0, 0, -1);
        quad.AddTriangle(0, 1, 2);
        quad.AddTriangle(0, 2, 3);
    }
    return quad;
}

Affine SpriteWorld(const TSprite& sprite, const Affine& world, const TCamera& camera) {
    Mat3 spin = Mat3::Rotation(0, 0, sprite.angle);
    if (sprite.view_mode != 1)
        return world * Affine{spin * Mat3::Scale({sprite.scale_x, sprite.scale_y, 1}), {}};
    Vec3 scale{sprite.scale_x * world.linear.Column(0).Length(),
               sprite.scale_y * world.linear.Column(1).Length(), 1};
    return {camera.WorldRotation() * spin * Mat3::Scale(scale), world.translation};
}

std::vector<DrawItem> DrawList(const Scene& scene, const TCamera& camera) {
    std::vector<DrawItem> items;
    static const TBrush kNoBrush;
    for (const auto& [entity, world] : scene.drawables) {
        if (auto* sprite = dynamic_cast<TSprite*>(entity)) {
            items.push_back({entity, &SpriteQuad(), SpriteWorld(*sprite, world, camera),
                             LookOf(*entity, kNoBrush)});
            continue;
        }
        for (const auto& surface : static_cast<TMesh*>(entity)->surfaces)
            if (surface->CountTriangles() > 0 && surface->TrianglesValid())
                items.push_back({entity, surface.get(), world, LookOf(*entity, surface->brush)});
    }
    // Orders from the highest down (>= 1, then 0, then -1, -2, ...); in order 0 the opaque
    // surfaces first, so that blended ones are tested against all of them.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.entity->order != b.entity->order) return a.entity->order > b.entity->order;
        return a.entity->order == 0 && !a.look.blended && b.look.blended;
    });
    return items;
}

// ---- state ----

void BaseState() {
    glUseProgram(0);
    if (GLEW_VERSION_3_0 || GLEW_ARB_vertex_array_object) glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FOG);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_DITHER);
    // What the triangle cull counts on: fragments only at covered pixel centres, none beyond
    // the near and far planes.
    glDisable(GL_POLYGON_SMOOTH);
    if (GLEW_VERSION_3_2 || GLEW_ARB_depth_clamp) glDisable(GL_DEPTH_CLAMP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0, 1);
    glFrontFace(GL_CW);  // mirrored into GL, a kit front face still turns clockwise on screen
    glCullFace(GL_BACK);
    glEnable(GL_NORMALIZE);
    glAlphaFunc(GL_GREATER, 0.5f);
    glLineWidth(1);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    const GLfloat ambient[4] = {127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    glMatrixMode(GL_MODELVIEW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    glDisableClientState(GL_FOG_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (int unit = 0; unit < units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glClientActiveTexture(GL_TEXTURE0 + unit);
        glDisable(GL_TEXTURE_1D);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_3D);
        glDisable(GL_TEXTURE_CUBE_MAP);
        for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
            glDisable(gen);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
    units_enabled = 0;
    if (!white_texture) {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glActiveTexture(GL_TEXTURE0);
        glGenTextures(1, &white_texture);
        glBindTexture(GL_TEXTURE_2D, white_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
}

void SetToggle(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// The texture (source 0) combined with the layer below (source 1).
void CombineWithPrevious(GLenum rgb, GLenum alpha, int rgbScale) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, rgb);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, alpha);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, rgbScale);
}

void TextureEnvironment(int blend) {
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
    switch (blend) {
        case 0:
        case 1:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            break;
        case 3:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
            break;
        case 4:
            CombineWithPrevious(GL_DOT3_RGB, GL_MODULATE, 1);
            break;
        case 5:
            CombineWithPrevious(GL_MODULATE, GL_MODULATE, 2);
            break;
        default:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
}

void TextureParameters(GLenum target, const TTexture& tex) {
    bool mipmapped = (tex.flags & 8) && tex.no_mipmaps > 0;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, mipmapped ? tex.no_mipmaps : 0);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, (tex.flags & 16) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, (tex.flags & 32) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

void TextureMatrix(const TTexture& tex) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(tex.u_pos, tex.v_pos, 0);
    glRotatef(tex.angle, 0, 0, 1);
    glScalef(tex.u_scale, tex.v_scale, 1);
    glMatrixMode(GL_MODELVIEW);
}

void UseUnit(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glClientActiveTexture(GL_TEXTURE0 + unit);
}

// Binds the layers that have pixels; returns the number of units used.
int BindLayers(TSurface& surface, const Look& look) {
    int unit = 0;
    for (const Layer& layer : look.layers) {
        if (!layer.tex) continue;
        bool cube = (layer.tex->flags & 128) != 0;
        UseUnit(unit);
        GLuint name = TextureName(*layer.tex, layer.frame, cube);
        if (!name) continue;
        GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
        glDisable(cube ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP);
        glEnable(target);
        glBindTexture(target, name);
        TextureParameters(target, *layer.tex);
        TextureEnvironment(layer.tex->blend);
        TextureMatrix(*layer.tex);
        for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R}) {
            SetToggle(gen, cube);
            if (cube)
                glTexGeni(gen == GL_TEXTURE_GEN_S   ? GL_S
                          : gen == GL_TEXTURE_GEN_T ? GL_T
                                                    : GL_R,
                          GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
        }
        int set = layer.tex->coords == 1 ? 1 : 0;
        VertexAttribute attribute = set ? kAttribUV1 : kAttribUV0;
        SyncAttribute(surface, attribute, surface.TexCoords(set).data(), 2 * sizeof(float));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        ++unit;
    }
    return unit;
}

// The unit after the layers multiplies the alpha by the entity's (for vertex colours, whose
// alpha would otherwise stand alone).
void EntityAlphaUnit(int unit, float alpha) {
    UseUnit(unit);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, white_texture);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R}) glDisable(gen);
    const GLfloat constant[4] = {1, 1, 1, alpha};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

void DisableUnitsFrom(int first) {
    for (int unit = first; unit < units_enabled; ++unit) {
        UseUnit(unit);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_CUBE_MAP);
        for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R}) glDisable(gen);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void BlendState(const Look& look) {
    SetToggle(GL_BLEND, look.blended);
    switch (look.blend) {
        case 2:
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        case 3:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        default:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// One camera's pass: its view for the cull and the occluders drawn so far.
struct Pass {
    Affine view;
    CullView cull_view;
    int depth_bits = 0;
    bool single_sample = true;  // a pixel is covered at its centre only
    std::vector<Occluder> occluders;
};

CullRules RulesFor(const DrawItem& item, const Pass& pass) {
    return {.back_faces = !(item.look.fx & 16),
            .fill = !wireframe && pass.single_sample,
            .depth_tested = item.entity->order == 0 && item.look.blended};
}

// The triangles of the surface this view may see: all of them (nullptr) or those kept.
const std::vector<std::uint32_t>* VisibleTriangles(TSurface& surface, const Affine& eye,
                                                   CullRules rules, const Pass& pass) {
    if (!cull_hidden || surface.CountTriangles() < kCullMinimum) return nullptr;
    SurfaceCulling& c = surface.Culling();
    const auto occluders = rules.depth_tested ? std::span<const Occluder>(pass.occluders)
                                              : std::span<const Occluder>();
    if (c.revision != surface.Revision() || !(c.eye == eye) || !(c.view == pass.cull_view) ||
        !(c.rules == rules) || !std::ranges::equal(c.occluders, occluders)) {
        KeepVisibleTriangles(surface.Positions(), surface.Indices(), eye, pass.cull_view, rules,
                             occluders, c.kept);
        c.revision = surface.Revision();
        c.eye = eye;
        c.view = pass.cull_view;
        c.rules = rules;
        c.occluders.assign(occluders.begin(), occluders.end());
        c.uploaded = false;
    }
    return c.kept.size() == surface.Indices().size() ? nullptr : &c.kept;
}

// The surfaces of one entity, from items[first] on: where they end, and whether all of them
// are opaque, depth-writing and turned as the kit made them (a mirrored space turns the outer
// faces away, and culls them).
std::size_t SolidRun(const std::vector<DrawItem>& items, std::size_t first, const Pass& pass,
                     bool& solid) {
    std::size_t end = first;
    solid = true;
    for (; end < items.size() && items[end].entity == items[first].entity; ++end) {
        const Look& look = items[end].look;
        const Affine eye = pass.view * items[end].world;
        solid = solid && items[end].entity->order == 0 && !look.blended && !look.masked &&
                ((look.fx & 16) || eye.linear.Determinant() < 0);
    }
    return end;
}

std::optional<SurfaceBall> BallOf(TMesh& mesh, const std::vector<DrawItem>& items,
                                  std::size_t first, std::size_t end) {
    std::vector<std::pair<const TSurface*, std::uint64_t>> from;
    for (std::size_t i = first; i < end; ++i)
        from.emplace_back(items[i].surface, items[i].surface->Revision());
    if (from != mesh.ball.from) {
        std::vector<SurfaceGeometry> parts;
        for (std::size_t i = first; i < end; ++i)
            parts.push_back({items[i].surface->Positions(), items[i].surface->Indices()});
        mesh.ball = {std::move(from), InscribedBall(parts)};
    }
    return mesh.ball.ball;
}

// Each closed opaque mesh of order 0 hides what lies behind the ball inside it from the blended
// surfaces, which come after every opaque one.
void FindOccluders(const std::vector<DrawItem>& items, Pass& pass) {
    if (wireframe || pass.depth_bits <= 0) return;
    for (std::size_t first = 0; first < items.size();) {
        bool solid = false;
        const std::size_t end = SolidRun(items, first, pass, solid);
        auto* mesh = dynamic_cast<TMesh*>(items[first].entity);
        if (solid && mesh)
            if (auto ball = BallOf(*mesh, items, first, end))
                if (auto occluder = OccluderInView(*ball, pass.view * items[first].world,
                                                   pass.cull_view, pass.depth_bits))
                    pass.occluders.push_back(*occluder);
        first = end;
    }
}

void Draw(const DrawItem& item, Pass& pass) {
    TSurface& surface = *item.surface;
    const Look& look = item.look;
    bool lit = !(look.fx & 1);
    bool vertexColours = (look.fx & 2) != 0;

    const Affine eye = pass.view * item.world;
    const std::vector<std::uint32_t>* visible =
        VisibleTriangles(surface, eye, RulesFor(item, pass), pass);
    if (visible && visible->empty()) return;

    LoadMatrix(eye);
    BlendState(look);
    SetToggle(GL_DEPTH_TEST, item.entity->order == 0);
    glDepthMask(look.blended ? GL_FALSE : GL_TRUE);
    SetToggle(GL_CULL_FACE, !(look.fx & 16));
    SetToggle(GL_ALPHA_TEST, look.masked);
    SetToggle(GL_LIGHTING, lit);
    SetToggle(GL_COLOR_MATERIAL, lit);
    glShadeModel((look.fx & 4) ? GL_FLAT : GL_SMOOTH);

    if (!surface.Buffers().garbage) surface.Buffers().garbage = SharedGlGarbage();
    SyncAttribute(surface, kAttribPosition, surface.Positions().data(), 3 * sizeof(float));
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    if (lit) {
        SyncAttribute(surface, kAttribNormal, surface.Normals().data(), 3 * sizeof(float));
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, nullptr);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (vertexColours) {
        SyncAttribute(surface, kAttribColour, surface.ColourBytes().data(), 4);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4fv(look.colour);
    }

    int units = BindLayers(surface, look);
    if (vertexColours && look.colour[3] < 1) EntityAlphaUnit(units++, look.colour[3]);
    DisableUnitsFrom(units);
    units_enabled = units;

    if (visible) {
        SurfaceBuffers& b = surface.Buffers();
        SurfaceCulling& c = surface.Culling();
        const auto count = static_cast<std::uint32_t>(visible->size());
        SyncBuffer(GL_ELEMENT_ARRAY_BUFFER, b.visible, b.visible_capacity, visible->data(), count,
                   sizeof(std::uint32_t), c.uploaded ? VertexRange{} : VertexRange{0, count});
        c.uploaded = true;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    } else {
        SyncIndices(surface);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(surface.Indices().size()),
                       GL_UNSIGNED_INT, nullptr);
    }
}

void SetLights(const std::vector<TLight*>& lights, const Affine& view) {
    LoadMatrix(view);
    int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    for (int i = 0; i < kMaxLights; ++i) {
        GLenum id = GL_LIGHT0 + i;
        if (i >= count) {
            glDisable(id);
            continue;
        }
        const TLight& light = *lights[i];
        Affine world = light.WorldTransform();
        Vec3 forward = light.WorldRotation().Column(2);
        GLfloat colour[4] = {Clamp01(light.red / 255), Clamp01(light.green / 255),
                             Clamp01(light.blue / 255), 1};
        const GLfloat black[4] = {0, 0, 0, 1};
        GLfloat position[4];
        if (light.type == 1)  // towards the light: against its direction
            position[0] = float(-forward.x), position[1] = float(-forward.y),
            position[2] = float(-forward.z), position[3] = 0;
        else
            position[0] = float(world.translation.x), position[1] = float(world.translation.y),
            position[2] = float(world.translation.z), position[3] = 1;
        glLightfv(id, GL_POSITION, position);
        glLightfv(id, GL_DIFFUSE, colour);
        glLightfv(id, GL_AMBIENT, black);
        glLightfv(id, GL_SPECULAR, black);
        GLfloat direction[3] = {float(forward.x), float(forward.y), float(forward.z)};
        glLightfv(id, GL_SPOT_DIRECTION, direction);
        glLightf(id, GL_SPOT_CUTOFF, light.type == 3 ? 45.0f : 180.0f);
        glEnable(id);
    }
}

void RenderCamera(TCamera& camera, const Scene& scene) {
    int x = camera.viewport_x, width = std::max(camera.viewport_width, 1);
    int height = std::max(camera.viewport_height, 1);
    int y = TGlobal::Height - camera.viewport_y - height;
    glViewport(x, y, width, height);
    // Only a viewport smaller than the graphics needs the scissor (a scissored clear is slow).
    bool whole = x <= 0 && y <= 0 && x + width >= TGlobal::Width && y + height >= TGlobal::Height;
    glScissor(x, y, width, height);
    SetToggle(GL_SCISSOR_TEST, !whole);
    glClearColor(Clamp01(camera.cls_red / 255), Clamp01(camera.cls_green / 255),
                 Clamp01(camera.cls_blue / 255), 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    double n = camera.range_near, f = camera.range_far;
    double right = n / (camera.zoom != 0 ? camera.zoom : 1);
    double top = right * height / width;
    glFrustum(-right, right, -top, top, n, f);
    glMatrixMode(GL_MODELVIEW);

    Pass pass;
    pass.view = Affine{kMirror, {}} * camera.WorldTransform().Inverse();
    pass.cull_view = {n, f, right, top, width, height};
    glGetIntegerv(GL_DEPTH_BITS, &pass.depth_bits);
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    pass.single_sample = sampleBuffers == 0;
    SetLights(scene.lights, pass.view);
    const std::vector<DrawItem> items = DrawList(scene, camera);
    FindOccluders(items, pass);
    for (const DrawItem& item : items) Draw(item, pass);
    // The program's own GL vertices come with z negated already.
    LoadMatrix(pass.view * Affine{kMirror, {}});
}

// What the program's own GL drawing finds after RenderWorld.
void LeaveState() {
    DisableUnitsFrom(0);
    units_enabled = 0;
    UseUnit(0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
    glViewport(0, 0, TGlobal::Width, TGlobal::Height);
}

}  // namespace

bool TGlobal::GraphicsInit() {
    GraphicsReady = false;
    if (glewInit() != GLEW_OK || !GLEW_VERSION_2_1) return false;
    GraphicsReady = true;
    return true;
}

void RenderWorld() {
    if (!TGlobal::GraphicsReady) return;
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    DeleteGarbage();
    BaseState();
    Scene scene;
    for (const auto& child : WorldRoot().Children()) Collect(*child, Affine{}, scene);
    for (TCamera* camera : scene.cameras) RenderCamera(*camera, scene);
    LeaveState();
    glPolygonMode(GL_FRONT, polygonMode[0]);
    glPolygonMode(GL_BACK, polygonMode[1]);
}

void Wireframe(int enable) {
    wireframe = enable != 0;
}

void CullHiddenTriangles(int enable) {
    cull_hidden = enable != 0;
}

void EnableStates() {
    if (!TGlobal::GraphicsReady) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
}

// ---- textures filled by their owners ----

unsigned int NewTextureName() {
    if (!TGlobal::GraphicsReady) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    return name;
}

bool UploadTextureLevel(const TPixmap& pixels, int level) {
    if (!TGlobal::GraphicsReady || pixels.Format() != PF_RGBA8888) return false;
    TexImageLevel(pixels, level);
    return true;
}
