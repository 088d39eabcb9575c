#include "scene/orbit_rings.h"

#include "platform/core/degrees.h"
#include "platform/graphics2d/direct_lines.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/kit/render.h"
#include "scene/star_display.h"

namespace {

// The rings' segments, each from angle to next on ring i (1..10); the angle runs on from ring
// to ring.
template <typename Segment>
void ForEachRingSegment(float scale, Segment segment) {
    float angle = 0;
    for (int i = 1; i <= 10; ++i) {
        const float radius = static_cast<float>(i) * StarRadius * 25 * scale;
        const int n = 1440 / (11 - i);
        for (int j = 1; j <= n; ++j) {
            const float next = angle + 360.0f / static_cast<float>(n);
            segment(static_cast<float>(radius * CosDeg(angle)),
                    static_cast<float>(radius * SinDeg(angle)),
                    static_cast<float>(radius * CosDeg(next)),
                    static_cast<float>(radius * SinDeg(next)));
            angle = next;
        }
    }
}

// The rings' lines as last built: they change only with the star's radius and the scale.
struct OrbitRingLines {
    LineArray lines;
    float star_radius = 0, scale = 0;
};
OrbitRingLines orbitRings;

}  // namespace

int DrawOrbitRings(int r, int g, int b, float alpha, float scale) {
    // The star body, already in the depth buffer, hides what is behind it.
    constexpr int kSetup = LINES_UNTEXTURED | LINES_DEPTH_TESTED;
    if (!RenderShortcutsOn()) {
        BeginLines(kSetup);
        ForEachRingSegment(scale, [&](float x1, float z1, float x2, float z2) {
            DrawLine3D(x1, 0, z1, x2, 0, z2, r, g, b, alpha);
        });
        EndLines();
        return 0;
    }
    OrbitRingLines& rings = orbitRings;
    if (rings.lines.Empty() || rings.star_radius != StarRadius || rings.scale != scale) {
        rings.lines.Clear();
        ForEachRingSegment(scale, [&](float x1, float z1, float x2, float z2) {
            rings.lines.Add(x1, 0, z1);
            rings.lines.Add(x2, 0, z2);
        });
        rings.star_radius = StarRadius;
        rings.scale = scale;
    }
    // The colour each segment of the batch took, and the one it leaves.
    Driver2D.SetColor(r, g, b);
    SetAlpha(alpha);
    rings.lines.Draw(kSetup);
    SetAlpha(1.0f);
    return 0;
}

void DrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int r, int g, int b,
                float alpha) {
    // Only the GL colour: inside a line batch GL refuses a texture environment.
    Driver2D.SetColor(r, g, b);
    SetAlpha(alpha);
    LineVertex(x1, y1, z1);
    LineVertex(x2, y2, z2);
    SetAlpha(1.0f);
}

int DrawCircle3D(float radius, int r, int g, int b, float alpha, float cx, float cy, float cz) {
    BeginLines(LINES_UNTEXTURED);
    for (int a = 0; a <= 359; ++a)
        DrawLine3D(cx + static_cast<float>(radius * SinDeg(a)), cy,
                   cz + static_cast<float>(radius * CosDeg(a)),
                   cx + static_cast<float>(radius * SinDeg(a + 1)), cy,
                   cz + static_cast<float>(radius * CosDeg(a + 1)), r, g, b, alpha);
    EndLines();
    return 0;
}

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
