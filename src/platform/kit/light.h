// Lights: entities that light every mesh and sprite without FX 1 (full-bright).
//
//   auto sun = CreateLight(1);     // 1 directional along its +z axis, 2 point, 3 spot
//   RotateEntity(sun, 45, 0, 0);
//   EntityColor(sun, 255, 240, 200);
//
// At most eight lights take part in a frame; a hidden light gives no light. Lit surfaces also
// get an ambient light of 127, 127, 127.
#pragma once

#include <memory>

#include "platform/kit/entity.h"

class TLight : public TEntity {
  public:
    int type = 1;
};

std::shared_ptr<TLight> CreateLight(int type = 1, Ref<TEntity> parent = nullptr);
