// Cameras: each one renders the world into its viewport.
//
//   auto camera = CreateCamera();
//   CameraRange(camera, 0.01f, 100000);
//   CameraZoom(camera, 1);                        // 1: 90 degrees across the viewport's width
//   CameraViewport(camera, 0, 0, 1920, 1080);     // pixels from the top-left corner
//   CameraProject(camera, x, y, z);               // a world point into the viewport
//   float px = ProjectedX(), py = ProjectedY();   // pixels from the viewport's top-left
//
// A camera looks along its +z axis with +y up. One unit at depth width / 2 covers one pixel at
// zoom 1 (the focal length is zoom x width / 2 pixels, the same across and down). A point at
// or behind the camera projects to (0, 0). A new camera covers TGlobal's size.
#pragma once

#include <memory>

#include "platform/kit/entity.h"

class TCamera : public TEntity {
  public:
    TCamera();

    float range_near = 1, range_far = 1000;
    float fog_near = 1, fog_far = 1000;
    float cls_red = 0, cls_green = 0, cls_blue = 0;
    float zoom = 1;
    int viewport_x = 0, viewport_y = 0, viewport_width, viewport_height;
};

std::shared_ptr<TCamera> CreateCamera(Ref<TEntity> parent = nullptr);
void CameraRange(Ref<TCamera> camera, float nearDistance, float farDistance);
void CameraFogRange(Ref<TCamera> camera, float nearDistance, float farDistance);
void CameraClsColor(Ref<TCamera> camera, float red, float green, float blue);
void CameraZoom(Ref<TCamera> camera, float zoom);
void CameraViewport(Ref<TCamera> camera, int x, int y, int width, int height);
void CameraProject(Ref<TCamera> camera, float x, float y, float z);
float ProjectedX();
float ProjectedY();
