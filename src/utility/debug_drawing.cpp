/*
 * Draws the texture layout of a surface directly from its vertex coordinates, and its normals by
 * way of world space and a camera. For a normal, both ends are transformed and projected first,
 * and the drawing functions skip it when no line comes back. The transform and projection calls
 * leave their results to be fetched by separate getters, so each result has to be read before the
 * next such call. The draw colour is likewise shared state, set before each shape or group of
 * shapes that needs it.
 */
#include "utility/debug_drawing.h"

#include <optional>

#include "platform/core/numeric.h"
#include "platform/graphics2d/draw_colour.h"
#include "platform/graphics2d/primitives.h"
#include "platform/gui/graphics.h"
#include "platform/kit/camera.h"
#include "platform/kit/surface.h"
#include "platform/kit/transform.h"
#include "utility/normals.h"

namespace {

struct Pixel {
    int x, y;
};

// The normal's start and end on screen, when both lie strictly inside the graphics.
struct ScreenLine {
    Pixel from, to;
};

// Truncation takes everything between -1 and 1 to pixel 0, so Inside has to exclude 0 to reject
// points just off the left or top edge.
Pixel Project(Ref<TCamera> camera, float x, float y, float z) {
    CameraProject(camera, x, y, z);
    return {TruncToInt(ProjectedX()), TruncToInt(ProjectedY())};
}

bool Inside(const Pixel& p) {
    return p.x > 0 && p.x < GraphicsWidth() && p.y > 0 && p.y < GraphicsHeight();
}

// From the point (x, y, z) of the entity's space along its normal (nx, ny, nz), in world space.
std::optional<ScreenLine> NormalOnScreen(Ref<TCamera> camera, Ref<TEntity> entity, float x, float y,
                                         float z, float nx, float ny, float nz, float length) {
    TFormPoint(x, y, z, entity, nullptr);
    // The point is copied out here because TFormNormal replaces the values that the TFormed
    // getters return.
    const float px = TFormedX(), py = TFormedY(), pz = TFormedZ();
    TFormNormal(nx, ny, nz, entity, nullptr);
    // With a length of 64, a transformed component of 1 moves the end by 1 / 256 * 64 = 0.25 world
    // units.
    const float ex = px + TFormedX() / 256 * length, ey = py + TFormedY() / 256 * length,
                ez = pz + TFormedZ() / 256 * length;
    const ScreenLine line{Project(camera, px, py, pz), Project(camera, ex, ey, ez)};
    if (!Inside(line.from) || !Inside(line.to)) return std::nullopt;
    return line;
}

void SetNormalColour(float nx, float ny, float nz) {
    // Maps a component from -1..1 to 0..255: -1 gives 0, 0 gives 127 after truncation, and 1 gives
    // 255.
    SetDrawColor(TruncToInt((nx + 1) * 127.5f), TruncToInt((ny + 1) * 127.5f),
                 TruncToInt((nz + 1) * 127.5f), 1.0f);
}

void Dot(float x, float y, int dot) {
    // The halving is in whole pixels: a dot of 5 at x = 100 starts at 98 and reaches to 103.
    const int half = dot / 2;
    DrawOval(x - half, y - half, static_cast<float>(dot), static_cast<float>(dot));
}

void Line(const ScreenLine& line) {
    DrawLine(static_cast<float>(line.from.x), static_cast<float>(line.from.y),
             static_cast<float>(line.to.x), static_cast<float>(line.to.y));
}

}  // namespace

void DrawUVLayout(Ref<TSurface> surface, int dot, int showVertices) {
    const int width = GraphicsWidth(), height = GraphicsHeight();
    for (int t = 0; t < CountTriangles(surface); ++t) {
        float x[3], y[3];
        for (int corner = 0; corner < 3; ++corner) {
            const int v = TriangleVertex(surface, t, corner);
            // Nothing wraps or clamps the coordinates, so a vertex with u or v outside 0..1 lands
            // beyond the canvas.
            x[corner] = VertexU(surface, v) * static_cast<float>(width);
            y[corner] = VertexV(surface, v) * static_cast<float>(height);
        }
        // Set anew for each triangle, because the dots of the one before leave the colour red.
        SetDrawColor(0, 255, 0, 1.0f);
        for (int corner = 0; corner < 3; ++corner) {
            // The remainder joins corner 2 back to corner 0, closing the outline.
            const int next = (corner + 1) % 3;
            DrawLine(x[corner], y[corner], x[next], y[next]);
        }
        if (showVertices != 1) continue;
        SetDrawColor(255, 0, 0, 1.0f);
        for (int corner = 0; corner < 3; ++corner) Dot(x[corner], y[corner], dot);
    }
}

void DrawVertexNormals(Ref<TCamera> camera, Ref<TSurface> surface, Ref<TEntity> entity, int length,
                       int dot, int lines, int dotMode) {
    for (int v = 0; v < CountVertices(surface); ++v) {
        const float nx = VertexNX(surface, v), ny = VertexNY(surface, v), nz = VertexNZ(surface, v);
        const auto line =
            NormalOnScreen(camera, entity, VertexX(surface, v), VertexY(surface, v),
                           VertexZ(surface, v), nx, ny, nz, static_cast<float>(length));
        if (!line) continue;
        const auto [x1, y1] = line->from;
        if (lines == 1) {
            SetNormalColour(nx, ny, nz);
            Line(*line);
            if (dotMode == 0) Dot(static_cast<float>(x1), static_cast<float>(y1), dot);
        }
        // Independent of the lines block, so dots can be drawn alone. It comes after the line,
        // which puts the red dot on top of the line's start.
        if (dotMode == 1) {
            SetDrawColor(255, 0, 0, 1.0f);
            Dot(static_cast<float>(x1), static_cast<float>(y1), dot);
        }
    }
}

void DrawTriangleNormals(Ref<TCamera> camera, Ref<TSurface> surface, Ref<TEntity> entity,
                         float length, int dot) {
    for (int t = 0; t < CountTriangles(surface); ++t) {
        // The first three values serve as the centre and the last three as the normal, both in the
        // entity's space.
        const auto a = TriangleCenterNormal(surface, t);
        const auto line =
            NormalOnScreen(camera, entity, a[0], a[1], a[2], a[3], a[4], a[5], length);
        if (!line) continue;
        SetNormalColour(a[3], a[4], a[5]);
        Dot(static_cast<float>(line->from.x), static_cast<float>(line->from.y), dot);
        Line(*line);
    }
}
