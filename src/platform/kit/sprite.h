// Sprites: textured quads from -1 to 1 in their x-y plane, seen from their -z side.
//
//   auto glow = CreateSprite();
//   EntityTexture(glow, tex);
//   ScaleSprite(glow, 8, 8);       // half-extents in x and y
//   RotateSprite(glow, 45);        // turns the quad in its own plane
//   SpriteViewMode(glow, 2);       // 1: face the camera every frame (the default);
//                                  // 2: keep the sprite's own orientation
#pragma once

#include <memory>
#include <string>

#include "platform/kit/entity.h"

class TSprite : public TEntity {
  public:
    float scale_x = 1, scale_y = 1;
    float angle = 0;
    int view_mode = 1;
};

std::shared_ptr<TSprite> CreateSprite(Ref<TEntity> parent = nullptr);
// A sprite showing the texture of the file; nullptr when the file does not load.
std::shared_ptr<TSprite> LoadSprite(const std::string& path, int flags = 1,
                                    Ref<TEntity> parent = nullptr);
void ScaleSprite(Ref<TSprite> sprite, float x, float y);
void RotateSprite(Ref<TSprite> sprite, float angle);
void SpriteViewMode(Ref<TSprite> sprite, int mode);
