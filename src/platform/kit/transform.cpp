/*
 * Converts points and directions by going from the source space to the world and from there to the
 * target. Each TForm call overwrites one shared result, so read it before the next call.
 */
#include "platform/kit/transform.h"

#include <cmath>

#include "platform/kit/entity.h"

namespace {

// The result of the last TForm call.
Vec3 formed;

Affine ToWorld(Ref<TEntity> space) {
    return space ? space->WorldTransform() : Affine{};
}
Affine FromWorld(Ref<TEntity> space) {
    return space ? space->WorldTransform().Inverse() : Affine{};
}

}  // namespace

void TFormPoint(float x, float y, float z, Ref<TEntity> source, Ref<TEntity> target) {
    formed = FromWorld(target).Point(ToWorld(source).Point({x, y, z}));
}

void TFormVector(float x, float y, float z, Ref<TEntity> source, Ref<TEntity> target) {
    // With a source moved to (5, 0, 0), unturned and unscaled, the vector (0, 0, 1) stays (0, 0,
    // 1) in the world, while TFormPoint gives (5, 0, 1).
    formed = FromWorld(target).Vector(ToWorld(source).Vector({x, y, z}));
}

void TFormNormal(float x, float y, float z, Ref<TEntity> source, Ref<TEntity> target) {
    TFormVector(x, y, z, source, target);
    formed = formed.Normalized();
}

float TFormedX() {
    return static_cast<float>(formed.x);
}
float TFormedY() {
    return static_cast<float>(formed.y);
}
float TFormedZ() {
    return static_cast<float>(formed.z);
}

// The direction (1, 0, 0) gives -90; y plays no part.
float VectorYaw(float x, float, float z) {
    return static_cast<float>(-RadiansToDegrees(std::atan2(double{x}, double{z})));
}

float VectorPitch(float x, float y, float z) {
    return static_cast<float>(
        -RadiansToDegrees(std::atan2(double{y}, std::hypot(double{x}, double{z}))));
}
