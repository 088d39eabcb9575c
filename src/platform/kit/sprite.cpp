/*
 * Creates sprites attached to a parent and keeps their size, angle and view mode as plain fields;
 * the setters ignore a null sprite.
 */
#include "platform/kit/sprite.h"

#include "platform/kit/texture.h"

std::shared_ptr<TSprite> CreateSprite(Ref<TEntity> parent) {
    return AttachEntity(std::make_shared<TSprite>(), parent);
}

std::shared_ptr<TSprite> LoadSprite(const std::string& path, int flags, Ref<TEntity> parent) {
    auto tex = LoadTexture(path, flags);
    // Tested before the sprite is created, so a failed load leaves nothing attached to the parent.
    if (!tex) return nullptr;
    auto sprite = CreateSprite(parent);
    EntityTexture(sprite, tex);
    return sprite;
}

void ScaleSprite(Ref<TSprite> sprite, float x, float y) {
    if (!sprite) return;
    sprite->scale_x = x;
    sprite->scale_y = y;
}

void RotateSprite(Ref<TSprite> sprite, float angle) {
    if (sprite) sprite->angle = angle;
}

void SpriteViewMode(Ref<TSprite> sprite, int mode) {
    if (sprite) sprite->view_mode = mode;
}
