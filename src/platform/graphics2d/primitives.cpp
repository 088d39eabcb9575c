#include "platform/graphics2d/primitives.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics2d/draw_setup.h"

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!PrepareDraw(0)) return;
    const T2DState& state = DrawState();
    // From the first pixel's centre to 0.7 pixels past the last one's along the longer axis:
    // the line then leaves the last pixel's diamond but not the next one's, so both end pixels
    // are lit, whatever the direction.
    const float ax = x1 + 0.5f, ay = y1 + 0.5f;
    const float dx = (x2 - x1) * state.scaleX, dy = (y2 - y1) * state.scaleY;
    const float run = std::max(std::fabs(dx), std::fabs(dy));
    const float extend = run > 0.0f ? 0.7f / run : 0.0f;
    glLineWidth(1.0f);
    if (run == 0.0f) {
        glPointSize(1.0f);
        glBegin(GL_POINTS);
        glVertex2f(ax, ay);
    } else {
        glBegin(GL_LINES);
        glVertex2f(ax, ay);
        glVertex2f(ax + dx * (1.0f + extend), ay + dy * (1.0f + extend));
    }
    glEnd();
}

void DrawRect(float x, float y, float width, float height) {
    if (!PrepareDraw(0)) return;
    const T2DState& state = DrawState();
    const float right = x + width * state.scaleX, bottom = y + height * state.scaleY;
    glBegin(GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(right, y);
    glVertex2f(right, bottom);
    glVertex2f(x, bottom);
    glEnd();
}

void DrawOval(float x, float y, float width, float height) {
    if (!PrepareDraw(0)) return;
    const T2DState& state = DrawState();
    const float rx = width * state.scaleX / 2.0f, ry = height * state.scaleY / 2.0f;
    const float cx = x + rx, cy = y + ry;
    // Segments about two pixels long on the rim.
    const int segments =
        std::clamp(static_cast<int>((std::fabs(rx) + std::fabs(ry)) * 1.6f), 12, 720);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(cx, cy);
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        glVertex2f(cx + rx * std::cos(angle), cy + ry * std::sin(angle));
    }
    glEnd();
}
