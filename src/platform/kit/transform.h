// Moving points and directions between entity spaces.
//
//   TFormPoint(0, 0, 1, camera, nullptr);   // a point one unit in front of the camera, in world
//   float x = TFormedX();                   // the result stays until the next TForm call
//   float yaw = VectorYaw(dx, dy, dz);      // the yaw that turns +z along (dx, dy, dz)
//
// nullptr for a space means the world. TFormVector turns and scales but does not move;
// TFormNormal does the same and then makes the result unit length (a zero vector stays zero).
#pragma once

#include "platform/kit/ref.h"

class TEntity;

void TFormPoint(float x, float y, float z, Ref<TEntity> source, Ref<TEntity> target);
void TFormVector(float x, float y, float z, Ref<TEntity> source, Ref<TEntity> target);
void TFormNormal(float x, float y, float z, Ref<TEntity> source, Ref<TEntity> target);
float TFormedX();
float TFormedY();
float TFormedZ();

// -atan2(x, z) and -atan2(y, sqrt(x^2 + z^2)), in degrees: the angles PointEntity uses.
float VectorYaw(float x, float y, float z);
float VectorPitch(float x, float y, float z);
