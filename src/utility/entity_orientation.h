// Point distances and turning entities of the 3D kit towards targets and directions.
//
//   float d = Distance3D(0, 0, 0, 1, 2, 2);         // 3
//   float yaw = RelativeYaw(viewer, target);        // 0 straight along the viewer's +y axis
//   AlignEntityToVector(arrow, dx, dy, dz);         // the arrow's +z axis along (dx, dy, dz)
//   TurnEntityTowards(pivot, nx, ny, nz, 0.5f);     // pitch and roll half the way there
//
// Angles are degrees. The distances are reckoned in double precision and given as Float.
#pragma once

#include "platform/kit/ref.h"

class TEntity;

float Distance2D(float x1, float y1, float x2, float y2);
float Distance3D(float x1, float y1, float z1, float x2, float y2, float z2);
// The angle of the target's origin in the viewer's x-y plane: 0 along the viewer's +y axis,
// positive towards -x (90 along -x); the viewer's z axis does not enter.
float RelativeYaw(Ref<TEntity> viewer, Ref<TEntity> target);
// Sets the entity's local angles so that its +z axis points along (x, y, z); below the
// horizontal (y < 0) the roll turns by 180 degrees more.
void AlignEntityToVector(Ref<TEntity> entity, float x, float y, float z);
// Moves the local pitch and roll the fraction rate of the way to |atan2(z, y)| and
// |atan2(x, y)|; the yaw stays. Rate 1 sets them, rate 0 leaves them.
void TurnEntityTowards(Ref<TEntity> entity, float x, float y, float z, float rate);
