/*
 * Draws rings and circles as runs of short straight segments, each sent through DrawLine3D inside
 * a batch that the ring or circle function opens and closes. Both lie in a plane of constant y.
 * The remaining functions convert a field of view and switch polygon outlines.
 */
#include "scene/gl_lines.h"

#include "platform/core/degrees.h"
#include "platform/graphics2d/direct_lines.h"
#include "platform/graphics2d/draw_state.h"
#include "scene/star_display.h"

int DrawOrbitRings(int r, int g, int b, float alpha, float scale) {
    // The star body, already in the depth buffer, hides what is behind it.
    BeginLines(LINES_UNTEXTURED | LINES_DEPTH_TESTED);
    // The angle runs on from ring to ring.
    float angle = 0;
    for (int i = 1; i <= 10; ++i) {
        const float radius = static_cast<float>(i) * StarRadius * 25 * scale;
        // Outer rings get more segments: 144 for the first, 1440 for the tenth. The division drops
        // fractions (1440 / 7 gives 205), but the step is 360 / n, so each ring still closes.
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
    EndLines();
    return 0;
}

void DrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int r, int g, int b,
                float alpha) {
    // Only the GL colour: inside a line batch GL refuses a texture environment.
    Driver2D.SetColor(r, g, b);
    SetAlpha(alpha);
    LineVertex(x1, y1, z1);
    LineVertex(x2, y2, z2);
    // Puts alpha back to opaque so that it does not carry over to later drawing.
    SetAlpha(1.0f);
}

int DrawCircle3D(float radius, int r, int g, int b, float alpha, float cx, float cy, float cz) {
    BeginLines(LINES_UNTEXTURED);
    // One segment per degree; the last runs from 359 to 360 and closes the circle.
    for (int a = 0; a <= 359; ++a)
        DrawLine3D(cx + static_cast<float>(radius * SinDeg(a)), cy,
                   cz + static_cast<float>(radius * CosDeg(a)),
                   cx + static_cast<float>(radius * SinDeg(a + 1)), cy,
                   cz + static_cast<float>(radius * CosDeg(a + 1)), r, g, b, alpha);
    EndLines();
    return 0;
}

// A field of 60 degrees gives about 1.73; 0 would divide by zero.
double FovToZoom(float fov) {
    return 1.0 / TanDeg(fov / 2.0);
}

int GLWireframeOn() {
    SetPolygonOutlines(1);
    return 0;
}

int GLWireframeOff() {
    SetPolygonOutlines(0);
    return 0;
}
