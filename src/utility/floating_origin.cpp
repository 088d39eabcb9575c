#include "utility/floating_origin.h"

#include "platform/kit/entity.h"

namespace {

// Shifts the camera's coordinate on one axis (0, 1, 2: x, y, z) by whole cells, moving the
// world along with it. A cell too small to change the coordinate stops the shifting.
void RecenterAxis(int axis, float (&p)[3], float& origin, Ref<TEntity> camera, Ref<TEntity> world,
                  float cell) {
    const auto shift = [&](float step) {
        origin += step;
        p[axis] -= step;
        PositionEntity(camera, p[0], p[1], p[2], 0);
        float move[3] = {0, 0, 0};
        move[axis] = -step;
        MoveEntity(world, move[0], move[1], move[2]);
    };
    while (p[axis] > cell && p[axis] - cell != p[axis]) shift(cell);
    while (p[axis] < -cell && p[axis] + cell != p[axis]) shift(-cell);
}

}  // namespace

void RecenterOrigin(Ref<TEntity> camera, Ref<TEntity> world, int size) {
    if (size <= 0) return;
    const float cell = static_cast<float>(size);
    float p[3] = {EntityX(camera, 1), EntityY(camera, 1), EntityZ(camera, 1)};
    RecenterAxis(0, p, OriginX, camera, world, cell);
    RecenterAxis(1, p, OriginY, camera, world, cell);
    RecenterAxis(2, p, OriginZ, camera, world, cell);
    AbsoluteX = p[0] + OriginX;
    AbsoluteY = p[1] + OriginY;
    AbsoluteZ = p[2] + OriginZ;
}
