// A floating origin: the camera kept near the scene's origin by shifting camera and world back
// by whole cells, against the loss of float precision far out.
//
//   RecenterOrigin(camera, worldPivot, 1000);   // camera at x 2500: x 500, world moved -2000
//   float x = AbsoluteX;                         // 2500: where the camera is in the unshifted
//   world
//
// Per axis, x then y then z: while the camera's world coordinate is above size, one cell is
// taken off it and the world moved by minus one cell (and the other way below -size); the
// camera then lies within -size .. size (a camera at exactly +-size stays), its place relative
// to the world unchanged. The camera is placed parent-relative and the world moved along its
// own axes: an unparented camera and an unturned world pivot are expected. A size of 0 or less
// does nothing; so far out that a cell no longer changes the camera's float coordinate, the
// shifting on that axis stops where it is.
#pragma once

#include "platform/kit/ref.h"

class TEntity;

// The world's shift in total per axis, in world units: positive when the camera has crossed
// that many units in the positive direction.
inline float OriginX = 0, OriginY = 0, OriginZ = 0;
// The camera's position in unshifted world coordinates after the latest RecenterOrigin.
inline float AbsoluteX = 0, AbsoluteY = 0, AbsoluteZ = 0;

void RecenterOrigin(Ref<TEntity> camera, Ref<TEntity> world, int size);
