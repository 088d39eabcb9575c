// 3D entities placed at pixel positions in front of a camera.
//
//   auto sprite = CreateSprite(camera);   // a child of a camera of zoom 1
//   PositionSprite2D(sprite, 100, 50, 64, 32, 0, 1.0f, 0.0f, 0, 0, 0);  // covers that rectangle
//   PositionEntityOnScreen(camera, entity, 400, 225, 0, 1.0f);  // under the pixel, same depth
//
// Sizes and positions of PositionSprite2D are scaled by UIScale and measured on the screen
// (ScreenWidth x ScreenHeight): at depth ScreenWidth / 2 one unit covers one pixel.
#pragma once

#include "platform/kit/camera.h"
#include "platform/kit/sprite.h"

// centred != 0: (x, y) is the sprite's centre, otherwise its top-left corner.
int PositionSprite2D(Ref<TSprite> sprite, int x, int y, int w, int h, int centred, float scale,
                     float angle, float ox, float oy, float oz);

// The entity keeps its depth in front of the camera and its parent. An entity in the camera's
// own plane (depth 0) has no such position and stays where it is.
int PositionEntityOnScreen(Ref<TCamera> camera, Ref<TEntity> entity, float px, float py, int global,
                           float zoom);
