// Stacked layers: additive layers drawn one over another on the same geometry, sent in one
// pass of the layer program.
#include "platform/kit/gl_backend.h"

#include "platform/kit/entity.h"
#include "platform/kit/layer_program.h"
#include "platform/kit/texture.h"

namespace gl_backend {
namespace {

// An additive layer that a stack may hold: fullbright with vertex colours and smooth shading,
// one 2D texture on the first coordinate set that modulates them (once or twice), the entity's
// alpha whole, and no depth test.
bool Stackable(const DrawItem& item) {
    const Look& look = item.look;
    if (item.entity->order == 0 || look.blend != 3 || look.masked || wireframe) return false;
    if (!(look.fx & 1) || !(look.fx & 2) || (look.fx & 4) || look.colour[3] < 1) return false;
    int textures = 0;
    for (const Layer& layer : look.layers) {
        if (!layer.tex) continue;
        const TTexture& tex = *layer.tex;
        const int blend = tex.blend;
        if ((tex.flags & 128) || tex.coords == 1 || (blend >= 0 && blend <= 4 && blend != 2))
            return false;
        if (!TextureName(*layer.tex, layer.frame, false)) return false;
        ++textures;
    }
    return textures == 1;
}

const Layer& TextureLayer(const Look& look) {
    for (const Layer& layer : look.layers)
        if (layer.tex) return layer;
    return look.layers[0];
}

bool SameGeometry(const DrawItem& a, const DrawItem& b) {
    const TSurface &s = *a.surface, &t = *b.surface;
    return a.world == b.world && (a.look.fx & 16) == (b.look.fx & 16) &&
           s.Positions() == t.Positions() && s.Indices() == t.Indices() &&
           s.TexCoords(0) == t.TexCoords(0);
}

}  // namespace

// How many items from first on draw as one stack (1: the item alone).
std::size_t StackLength(const std::vector<DrawItem>& items, std::size_t first, std::size_t last) {
    if (!stack_layers || !Stackable(items[first])) return 1;
    std::size_t end = first + 1;
    while (end < last && end - first < kMaxStackedLayers && Stackable(items[end]) &&
           SameGeometry(items[first], items[end]))
        ++end;
    if (end - first < 2 || !LayerProgram()) return 1;
    return end - first;
}

// The layers items[first, first + count) in one pass: the first one's geometry, cull and
// colours, each one's texture and texture matrix on its own unit, the later ones' colours as
// attributes.
void DrawStack(const std::vector<DrawItem>& items, std::size_t first, std::size_t count,
               Pass& pass) {
    const DrawItem& base = items[first];
    TSurface& surface = *base.surface;
    const Affine eye = pass.view * base.world;
    const std::vector<std::uint32_t>* visible =
        VisibleTriangles(surface, eye, RulesFor(base, pass), pass);
    if (visible && visible->empty()) return;

    LoadMatrix(eye);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetToggle(GL_CULL_FACE, !(base.look.fx & 16));
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);

    DisableUnitsFrom(0);
    if (!surface.Buffers().garbage) surface.Buffers().garbage = SharedGlGarbage();
    SyncAttribute(surface, kAttribPosition, surface.Positions().data(), 3 * sizeof(float));
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glDisableClientState(GL_NORMAL_ARRAY);
    SyncAttribute(surface, kAttribColour, surface.ColourBytes().data(), 4);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
    UseUnit(0);
    SyncAttribute(surface, kAttribUV0, surface.TexCoords(0).data(), 2 * sizeof(float));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);

    float scales[kMaxStackedLayers] = {1, 1, 1};
    for (std::size_t k = 0; k < count; ++k) {
        const DrawItem& item = items[first + k];
        const Layer& layer = TextureLayer(item.look);
        UseUnit(static_cast<int>(k));
        glBindTexture(GL_TEXTURE_2D, TextureName(*layer.tex, layer.frame, false));
        TextureParameters(GL_TEXTURE_2D, *layer.tex);
        TextureMatrix(*layer.tex);
        scales[k] = layer.tex->blend == 5 ? 2.0f : 1.0f;
        if (k == 0) continue;
        TSurface& own = *item.surface;
        if (!own.Buffers().garbage) own.Buffers().garbage = SharedGlGarbage();
        SyncAttribute(own, kAttribColour, own.ColourBytes().data(), 4);
        const GLuint attribute = LayerColourAttribute(static_cast<int>(k));
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    }
    UseUnit(0);
    const GLuint program = LayerProgram();
    glUseProgram(program);
    SetLayerScales(program, static_cast<int>(count), scales);

    DrawTriangles(surface, visible);
    counts.stacked_layers += static_cast<int>(count);
    glUseProgram(0);
    for (std::size_t k = 1; k < count; ++k)
        glDisableVertexAttribArray(LayerColourAttribute(static_cast<int>(k)));
    units_enabled = 1;  // unit 0's coordinate array is on
}

}  // namespace gl_backend
