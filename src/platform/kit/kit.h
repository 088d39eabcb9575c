// The 3D kit: a scene model on the CPU (entities, meshes, sprites, cameras, lights, textures,
// brushes) and an OpenGL back end that draws it.
//
//   TGlobal::Width = 1920; TGlobal::Height = 1080;
//   TGlobal::GraphicsInit();                 // with the GL context current
//   auto camera = CreateCamera();
//   auto mesh = CreateSphere(16);
//   PositionEntity(mesh, 0, 0, 5);
//   RenderWorld();
//
// Model calls need no GL context, so meshes, transforms and picking work without a display.
// Each header says what its part offers and what it does with bad input (in short: nothing,
// or 0 / nullptr, never a crash).
#pragma once

#include "platform/kit/brush.h"
#include "platform/kit/camera.h"
#include "platform/kit/entity.h"
#include "platform/kit/light.h"
#include "platform/kit/mesh.h"
#include "platform/kit/model_loader.h"
#include "platform/kit/pick.h"
#include "platform/kit/quaternion.h"
#include "platform/kit/render.h"
#include "platform/kit/sprite.h"
#include "platform/kit/surface.h"
#include "platform/kit/texture.h"
#include "platform/kit/texture_upload.h"
#include "platform/kit/transform.h"
