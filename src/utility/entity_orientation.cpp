/*
 * Derives angles from points and directions and applies them with RotateEntity. RelativeYaw
 * measures in the viewer's own space, AlignEntityToVector finds yaw, pitch and roll in turn, each
 * from the components left by the angles before it, and TurnEntityTowards blends from the current
 * angles.
 */
#include "utility/entity_orientation.h"

#include <cmath>

#include "platform/core/degrees.h"
#include "platform/kit/entity.h"
#include "platform/kit/transform.h"
#include "utility/interpolation.h"

float Distance2D(float x1, float y1, float x2, float y2) {
    const double dx = double{x1} - x2, dy = double{y1} - y2;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float Distance3D(float x1, float y1, float z1, float x2, float y2, float z2) {
    const double dx = double{x1} - x2, dy = double{y1} - y2, dz = double{z1} - z2;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float RelativeYaw(Ref<TEntity> viewer, Ref<TEntity> target) {
    TFormPoint(0, 0, 0, target, viewer);
    return VectorYaw(TFormedX(), 0, TFormedY());
}

void AlignEntityToVector(Ref<TEntity> entity, float x, float y, float z) {
    const float yaw = static_cast<float>(-ATan2Deg(x, z));
    // Undoing the yaw leaves a near 0 and b as the horizontal length: (1, 0, 1) has yaw -45, a = 0
    // and b = 1.414.
    const float a = static_cast<float>(z * SinDeg(yaw) + x * CosDeg(yaw));
    const float b = static_cast<float>(z * CosDeg(yaw) - x * SinDeg(yaw));
    const float pitch = static_cast<float>(-ATan2Deg(y, b));
    const double e = y * CosDeg(pitch) - b * SinDeg(pitch);
    float roll = static_cast<float>(-ATan2Deg(a, e));
    // For a vector slanting downwards e is negative, which makes the roll about half a turn; the
    // 180 completes it. (0, -1, 1) goes from -180 to 0.
    if (!(y >= 0)) roll += 180;
    RotateEntity(entity, pitch, yaw, roll, 0);
}

void TurnEntityTowards(Ref<TEntity> entity, float x, float y, float z, float rate) {
    const float pitch = EntityPitch(entity), yaw = EntityYaw(entity), roll = EntityRoll(entity);
    const float towardsPitch = static_cast<float>(std::fabs(ATan2Deg(z, y)));
    const float towardsRoll = static_cast<float>(std::fabs(-ATan2Deg(x, y)));
    RotateEntity(entity, Lerp(pitch, towardsPitch, rate), yaw, Lerp(roll, towardsRoll, rate), 0);
}
