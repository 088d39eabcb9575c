/*
 * Converts pixels, counted from the top left with y down, into camera space, where the origin is
 * the screen's centre and y points up. One function uses a fixed depth, the other the entity's
 * own.
 */
#include "scene/overlay/screen_placement.h"

#include <cmath>

#include "world/screen.h"

int PositionSprite2D(Ref<TSprite> sprite, int x, int y, int w, int h, int centred, float scale,
                     float angle, float ox, float oy, float oz) {
    const auto W = static_cast<float>(ScreenWidth);
    const auto H = static_cast<float>(ScreenHeight);
    const auto scaled = [](int v) { return static_cast<int>(static_cast<float>(v) * UIScale); };
    const float sx = static_cast<float>(scaled(x)), sy = static_cast<float>(scaled(y));
    const float sw = static_cast<float>(scaled(w)), sh = static_cast<float>(scaled(h));
    if (centred != 0)
        PositionEntity(sprite.get(), sx - W / 2 + ox, H / 2 - sy + 1 + oy, W / 2 + oz);
    else
        PositionEntity(sprite.get(), sx - W / 2 + sw - sw / 2 + ox,
                       H / 2 - sy - sh + sh / 2 + 1 + oy, W / 2 + oz);
    ScaleSprite(sprite, sw / 2 * scale, sh / 2 * scale);
    RotateSprite(sprite, angle);
    return 0;
}

int PositionEntityOnScreen(Ref<TCamera> camera, Ref<TEntity> entity, float px, float py, int global,
                           float zoom) {
    if (!camera || !entity) return 0;
    const float X = px - static_cast<float>(ScreenWidth / 2);
    const float Y = static_cast<float>(ScreenHeight / 2) - py;
    const std::shared_ptr<TEntity> parent = GetParent(entity);
    // Parented to the camera with its world pose kept, the entity has its depth as local z.
    EntityParent(entity, camera.get(), 1);
    const float d = std::fabs(EntityZ(entity));
    if (d > 0) {
        // f is pixels per unit at depth d: 1920 wide, zoom 1 and depth 10 give 96, so 480 pixels
        // right of centre become 5 units.
        const float f = (static_cast<float>(ScreenWidth) * zoom / 2) / d;
        PositionEntity(entity, X / f, Y / f, d, global);
    }
    EntityParent(entity, parent, 1);
    return 0;
}
