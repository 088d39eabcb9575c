// GL state: what RenderWorld sets before it draws and leaves for the program after, and the
// texture units, texture environments and blending of each draw.
#include "platform/kit/gl_backend.h"

#include <cstdint>

#include "platform/kit/texture.h"

namespace gl_backend {
namespace {

GLuint white_texture = 0;  // samples as 1: the unit that multiplies in the entity's alpha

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

}  // namespace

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

}  // namespace gl_backend
