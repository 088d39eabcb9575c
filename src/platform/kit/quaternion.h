// Orientation through quaternions: turning an entity about its own axes without gimbal lock.
//
//   TQuaternion turn = EulerToQuaternion(dp, dy, dr);
//   TQuaternion q = MultiplyQuaternions(EulerToQuaternion(p, y, r), turn);
//   NormalizeQuaternion(q);
//   float pitch, yaw, roll;
//   QuaternionToEuler(q.x, q.y, q.z, q.w, pitch, yaw, roll);
//   TurnEntityQuat(ship, 1, 0, 0, 0);   // one degree of pitch about the ship's own x axis
//
// Angles are degrees. In a quaternion made by EulerToQuaternion, x carries the roll part, y the
// pitch part and z the yaw part, and roll enters with its sign turned. Float arithmetic throughout;
// the trigonometry runs in double and is rounded to float. The free-flight camera's type
// functions (EulerToQuat, QuatToEuler2, MultiplyQuats, NormalizeQuat) are these under its own
// names, so their results agree; the kit itself keeps rotations as matrices (geometry.h).
// No quaternion, of any length, gives a NaN.
#pragma once

#include "platform/kit/ref.h"

class TEntity;

struct TQuaternion {
    float w = 1, x = 0, y = 0, z = 0;
};

// Below this, 1 - sin² of the pitch counts as zero: the orientation looks straight up or down.
// The single-precision value of 1e-5.
inline constexpr double QuatToEulerThreshold = 9.9999997473787516e-06;

TQuaternion EulerToQuaternion(float pitch, float yaw, float roll);
// Note the order of the inputs: w last. Straight up or down, pitch is ±90, yaw 0, and the whole
// turn about the vertical goes into roll; so does a quaternion too long for any pitch (the sine
// of its pitch beyond ±1).
void QuaternionToEuler(float x, float y, float z, float w, float& pitch, float& yaw, float& roll);
// The Hamilton product a ⊗ b.
TQuaternion MultiplyQuaternions(const TQuaternion& a, const TQuaternion& b);
// Divides q by its length in place and returns it; a zero quaternion stays zero.
TQuaternion& NormalizeQuaternion(TQuaternion& q);

// glob 0: the increments turn the entity about its own axes (its world orientation with the
// turn composed on the right, written back parent-relative); otherwise they are added to its
// parent-relative angles.
void TurnEntityQuat(Ref<TEntity> entity, float pitch, float yaw, float roll, int glob);
