#include "scene/overlay/overlay_lines.h"

#include "platform/graphics2d/direct_lines.h"

std::array<TLinePoint, 8> RectLineVertices(int x, int y, int w, int h) {
    return {{{x, y},
             {x + w, y},
             {x + w, y},
             {x + w, y + h},
             {x, y + h},
             {x + w, y + h},
             {x, y},
             {x, y + h}}};
}

int DrawGLLine(int x1, int y1, int x2, int y2) {
    LineVertex(x1, y1);
    LineVertex(x2, y2);
    return 0;
}

int DrawRectLines(int x, int y, int w, int h) {
    const auto v = RectLineVertices(x, y, w, h);
    for (std::size_t i = 0; i < v.size(); i += 2)
        DrawGLLine(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y);
    return 0;
}
