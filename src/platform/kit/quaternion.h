// TQuaternion: the kit's quaternion record. The frame's orientation functions build and
// combine them; the kit itself keeps rotations as matrices (geometry.h).
#pragma once

struct TQuaternion {
    float w = 1, x = 0, y = 0, z = 0;
};
