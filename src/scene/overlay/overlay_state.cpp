#include "scene/overlay/overlay_state.h"

#include <GL/glew.h>

#include "frame/media.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/image_font.h"
#include "platform/gui/graphics.h"
#include "platform/kit/render.h"
#include "scene/overlay/gl_lines.h"

namespace {

// What Begin2D found, given back by End2D.
struct TSavedState {
    bool held = false;
    GLint activeUnit = GL_TEXTURE0;
};

TSavedState saved;

constexpr GLbitfield kSavedAttributes =
    GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT |
    GL_SCISSOR_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT;

bool CanDraw() {
    return CurrentGraphics() && TGlobal::GraphicsReady;
}

void DisableTexturing() {
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_2D);
}

void SaveState() {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &saved.activeUnit);
    glPushAttrib(kSavedAttributes);
    // Glyph uploads change the pixel store.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
    }
    saved.held = true;
}

void RestoreState() {
    glActiveTexture(static_cast<GLenum>(saved.activeUnit));
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glPopClientAttrib();
    glPopAttrib();
    saved.held = false;
}

}  // namespace

int Begin2D() {
    if (!CanDraw()) return 0;
    // A second Begin2D without End2D sets the 2D state again but keeps what the first one found.
    if (!saved.held) SaveState();

    int x, y, width, height;
    GetViewport(x, y, width, height);

    for (GLenum capability : {GL_LIGHTING, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_FOG, GL_CULL_FACE})
        glDisable(capability);

    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, GraphicsWidth(), GraphicsHeight(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    SetViewport(x, y, width, height);

    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        DisableTexturing();
    }
    glActiveTexture(GL_TEXTURE0);

    glViewport(0, 0, TGlobal::Width, TGlobal::Height);
    glScissor(0, 0, TGlobal::Width, TGlobal::Height);
    return 0;
}

int End2D() {
    if (!CanDraw()) return 0;
    DisableTexturing();
    if (saved.held) RestoreState();
    EnableStates();
    return 0;
}

int SetDrawColor(int r, int g, int b, float a) {
    if (CurrentGraphics() && !InsideGLLines()) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        const GLfloat colour[4] = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                                   static_cast<float>(b) / 255.0f, a};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    }
    Driver2D.SetColor(r, g, b);
    return 0;
}

int SetMediaFont(const std::string& key) {
    SetBlend(ALPHABLEND);
    SetImageFont(Media ? Media->GetFont(key) : nullptr);
    return 0;
}
