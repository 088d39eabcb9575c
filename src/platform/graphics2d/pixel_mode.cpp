/*
 * Brackets pixel drawing over a 3D scene: entering saves GL state on GL's own stacks and sets up
 * an untextured top-left projection, leaving pops it all. One flag ties the two together, so that
 * pushes and pops stay balanced when either is called twice.
 */
#include "platform/graphics2d/pixel_mode.h"

#include <GL/glew.h>

#include "platform/graphics2d/draw_state.h"
#include "platform/gui/graphics.h"

namespace {

// What EnterPixelMode found, given back by LeavePixelMode.
struct TSavedState {
    bool held = false;
    GLint activeUnit = GL_TEXTURE0;
};

TSavedState saved;

constexpr GLbitfield kSavedAttributes =
    GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT |
    GL_SCISSOR_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT;

void DisableTexturing() {
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_2D);
}

// The texture matrix stack belongs to the active unit, so that unit is noted here and made active
// again before RestoreState pops. The matrix mode comes back with the attributes, which are popped
// after the matrices.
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

void EnterPixelMode(int width, int height) {
    if (!saved.held) SaveState();

    int x, y, viewWidth, viewHeight;
    GetViewport(x, y, viewWidth, viewHeight);

    for (GLenum capability : {GL_LIGHTING, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_FOG, GL_CULL_FACE})
        glDisable(capability);

    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are swapped to make y run down. Units are graphics pixels: a graphics 960
    // wide on a viewport of 1920 draws each unit two pixels wide.
    glOrtho(0, GraphicsWidth(), GraphicsHeight(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    SetViewport(x, y, viewWidth, viewHeight);

    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Texture enables are kept per unit, so each unit has to be made active to switch its own off.
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        DisableTexturing();
    }
    glActiveTexture(GL_TEXTURE0);

    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
}

void LeavePixelMode() {
    DisableTexturing();
    if (saved.held) RestoreState();
}
