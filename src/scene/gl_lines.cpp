#include "scene/gl_lines.h"

#include <GL/glew.h>

#include "frame/program_state.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/core/degrees.h"

namespace {

// Untextured lines, mixed by their alpha, whatever the drawing before left set.
void LineState() {
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

int DrawOrbitRings(int r, int g, int b, float alpha, float scale) {
    LineState();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);  // the star body, already in the depth buffer, hides what is behind
    glEnable(GL_COLOR_MATERIAL);
    glBegin(GL_LINES);
    // The angle runs on from ring to ring.
    float angle = 0;
    for (int i = 1; i <= 10; ++i) {
        const float radius = static_cast<float>(i) * StarRadius * 25 * scale;
        const int n = 1440 / (11 - i);
        for (int j = 1; j <= n; ++j) {
            const float next = angle + 360.0f / static_cast<float>(n);
            DrawLine3D(static_cast<float>(radius * CosDeg(angle)), 0,
                       static_cast<float>(radius * SinDeg(angle)),
                       static_cast<float>(radius * CosDeg(next)), 0,
                       static_cast<float>(radius * SinDeg(next)), r, g, b, alpha);
            angle = next;
        }
    }
    glEnd();
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    return 0;
}

void DrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int r, int g, int b,
                float alpha) {
    // The drawing colour's GL colour; a texture environment set here would be refused by GL
    // inside glBegin/glEnd, so only the colour is set.
    Driver2D.SetColor(r, g, b);
    SetAlpha(alpha);
    glVertex3f(x1, y1, -z1);
    glVertex3f(x2, y2, -z2);
    SetAlpha(1.0f);
}

int DrawCircle3D(float radius, int r, int g, int b, float alpha, float cx, float cy, float cz) {
    LineState();
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    for (int a = 0; a <= 359; ++a)
        DrawLine3D(cx + static_cast<float>(radius * SinDeg(a)), cy,
                   cz + static_cast<float>(radius * CosDeg(a)),
                   cx + static_cast<float>(radius * SinDeg(a + 1)), cy,
                   cz + static_cast<float>(radius * CosDeg(a + 1)), r, g, b, alpha);
    glEnd();
    glDisable(GL_COLOR_MATERIAL);
    return 0;
}

double FovToZoom(float fov) {
    return 1.0 / TanDeg(fov / 2.0);
}

int GLWireframeOn() {
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    return 0;
}

int GLWireframeOff() {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    return 0;
}
