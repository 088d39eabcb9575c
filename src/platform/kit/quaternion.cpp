#include "platform/kit/quaternion.h"

#include <cmath>

#include "platform/core/degrees.h"
#include "platform/kit/entity.h"

namespace {

float FloatSin(float degrees) {
    return static_cast<float>(SinDeg(degrees));
}
float FloatCos(float degrees) {
    return static_cast<float>(CosDeg(degrees));
}
float FloatATan2(float y, float x) {
    return static_cast<float>(ATan2Deg(y, x));
}

}  // namespace

TQuaternion EulerToQuaternion(float pitch, float yaw, float roll) {
    // A quaternion holds half angles: pitch 90 alone gives w = y = 0.7071 and x = z = 0.
    const float cr = FloatCos(-roll / 2);
    const float cp = FloatCos(pitch / 2);
    const float cy = FloatCos(yaw / 2);
    const float sr = FloatSin(-roll / 2);
    const float sp = FloatSin(pitch / 2);
    const float sy = FloatSin(yaw / 2);
    const float cpcy = cp * cy;
    const float spsy = sp * sy;
    const float spcy = sp * cy;
    const float cpsy = cp * sy;
    TQuaternion q;
    q.w = cr * cpcy + sr * spsy;
    q.x = sr * cpcy - cr * spsy;
    q.y = cr * spcy + sr * cpsy;
    q.z = cr * cpsy - sr * spcy;
    return q;
}

void QuaternionToEuler(float x, float y, float z, float w, float& pitch, float& yaw, float& roll) {
    const float sint = 2 * w * y - 2 * x * z;
    const float t = 1 - sint * sint;
    float cost = 0;
    // Only a quaternion longer than 1 gives a t below zero; it counts as straight up or down
    // instead of taking the root of a negative number.
    if (t > QuatToEulerThreshold) cost = static_cast<float>(std::sqrt(double{t}));
    float sinv, cosv, sinf, cosf;
    if (std::fabs(cost) > QuatToEulerThreshold) {
        sinv = (2 * y * z + 2 * w * x) / cost;
        cosv = (1 - 2 * x * x - 2 * y * y) / cost;
        sinf = (2 * x * y + 2 * w * z) / cost;
        cosf = (1 - 2 * y * y - 2 * z * z) / cost;
    } else {
        // Here yaw and roll turn about the same axis and cannot be told apart, and cost is too
        // small to divide by.
        sinv = 2 * w * x - 2 * y * z;
        cosv = 1 - 2 * x * x - 2 * z * z;
        sinf = 0;
        cosf = 1;
    }
    // cost is not negative, so pitch stays within ±90: a pitch of 120 comes back as 60, with yaw
    // and roll half a turn round.
    pitch = FloatATan2(sint, cost);
    yaw = FloatATan2(sinf, cosf);
    roll = -FloatATan2(sinv, cosv);
}

TQuaternion MultiplyQuaternions(const TQuaternion& a, const TQuaternion& b) {
    TQuaternion q;
    q.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    q.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    q.y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
    q.z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
    return q;
}

TQuaternion& NormalizeQuaternion(TQuaternion& q) {
    // The square of each part and their sum are Float; the length and the quotients are double,
    // each part rounded back to Float once.
    const float sum = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    const double n = std::sqrt(double{sum});
    if (n == 0) return q;
    q.w = static_cast<float>(q.w / n);
    q.x = static_cast<float>(q.x / n);
    q.y = static_cast<float>(q.y / n);
    q.z = static_cast<float>(q.z / n);
    return q;
}

void TurnEntityQuat(Ref<TEntity> entity, float pitch, float yaw, float roll, int glob) {
    if (!entity) return;
    if (glob == 0) {
        TQuaternion current =
            EulerToQuaternion(EntityPitch(entity, 1), EntityYaw(entity, 1), EntityRoll(entity, 1));
        TQuaternion q = MultiplyQuaternions(current, EulerToQuaternion(pitch, yaw, roll));
        // Rounding moves the product off length 1, which the formulas in QuaternionToEuler assume.
        NormalizeQuaternion(q);
        float newPitch, newYaw, newRoll;
        QuaternionToEuler(q.x, q.y, q.z, q.w, newPitch, newYaw, newRoll);
        RotateEntity(entity, newPitch, newYaw, newRoll, 0);
    } else {
        RotateEntity(entity, EntityPitch(entity, 0) + pitch, EntityYaw(entity, 0) + yaw,
                     EntityRoll(entity, 0) + roll, 0);
    }
}
