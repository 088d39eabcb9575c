/*
 * Flies a kit camera by changing a speed and three angles per step. Move turns the thrust, brake
 * and pointer inputs into CurrentSpeed and per-step turn increments, moves cam along its present
 * heading, then turns it. Update applies the lens settings and saves the pose that Moved later
 * compares with X, Y and Z. Those three change only when a caller sets them or runs
 * GetCameraPosition.
 */
#include "world/camera.h"

#include <cmath>

#include "base/frame_statistics.h"
#include "base/math_functions.h"
#include "platform/core/numeric.h"
#include "world/screen.h"

namespace {

int SgnInt(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Within one hundredth of the centre, the pointer does not steer.
float DeadZone(float deflection) {
    return deflection > -0.01f && deflection < 0.01f ? 0.0f : deflection;
}

}  // namespace

TCam::TCam() : width(ScreenWidth), Height(ScreenHeight) {}

void TCam::Add() {
    // A second Add replaces the kit camera instead of leaving two under parent.
    if (cam) FreeEntity(cam);
    cam = CreateCamera(parent);
}

void TCam::Show() {
    ShowEntity(cam);
}

void TCam::Hide() {
    HideEntity(cam);
}

void TCam::Move() {
    // Without FrameStats the step lasts zero seconds, so nothing moves or turns.
    const float multi = FrameStats ? FrameStats->multi : 0.0f;
    float factor = 1;
    const int s = SgnInt(CurrentSpeed);
    if (Boost != 0) factor = 10;

    if (Brake != 0) {
        // Gives a whole-number thrust against the motion: at speed 0.5, s is 1 and -(10.5 / 5)
        // truncates to -2; at -0.5 it is 2.
        Thrust = TruncToInt(-(std::fabs(10 * s + CurrentSpeed) / 5) * s);
        CurrentSpeed += Thrust * Speed * multi * factor;
        if ((CurrentSpeed > 0 && CurrentSpeed <= 0.01f) ||
            (CurrentSpeed >= -0.01f && CurrentSpeed < 0)) {
            CurrentSpeed = 0;
            Thrust = 0;
            Brake = 0;
        }
    }
    CurrentSpeed += Thrust * Speed * multi * factor;

    const float rollRate = RollInput * RollSpeed;
    const float mx = DeadZone(ClampFloat(MapRange(MX, 0, ScreenWidth - 0.5f, 1, -1, 0), -1, 1));
    const float my = DeadZone(ClampFloat(MapRange(MY, 0, ScreenHeight - 0.5f, -1, 1, 0), -1, 1));
    // Turning slows with the square of the zoom: at level 5 the factor is 0.04, so 200 degrees per
    // second become 8.
    const double zoomDivisor = 1 / std::pow(ZoomLevel, 2.0);
    Xspeed = static_cast<float>(my * TurnSpeed * multi * zoomDivisor);
    Yspeed = static_cast<float>(mx * TurnSpeed * multi * zoomDivisor);
    Zspeed = rollRate * multi;

    if (std::fabs(CurrentSpeed) > 1) CurrentSpeed = static_cast<float>(SgnInt(CurrentSpeed));
    if (Thrust == -1 && CurrentSpeed > 0 && CurrentSpeed < 0.001f) {
        CurrentSpeed = 0;
        Thrust = 0;
    }

    MoveEntity(cam, 0, 0, CurrentSpeed * multi * StarDistance);

    if (Glob == 0) {
        // The orientation is read back from cam each step, so Pitch, Yaw and Roll are results here
        // and values set beforehand are overwritten; in the other branch they accumulate.
        TQuaternion q =
            MultiplyQuats(EulerToQuat(EntityPitch(cam, 1), EntityYaw(cam, 1), EntityRoll(cam, 1)),
                          EulerToQuat(Xspeed, Yspeed, Zspeed));
        NormalizeQuat(q);
        QuatToEuler2(q.x, q.y, q.z, q.w, Pitch, Yaw, Roll);
    } else {
        Pitch += Xspeed;
        Yaw += Yspeed;
        Roll += Zspeed;
    }
    RotateEntity(cam, Pitch, Yaw, Roll, 0);
}

void TCam::Update() {
    OX = EntityX(cam, 0);
    OY = EntityY(cam, 0);
    OZ = EntityZ(cam, 0);
    OPitch = EntityPitch(cam, 0);
    OYaw = EntityYaw(cam, 0);
    ORoll = EntityRoll(cam, 0);
    CameraRange(cam, RangeMin, RangeMax);
    CameraFogRange(cam, FOGrangeMin, FOGrangeMax);
    CameraClsColor(cam, CLScolor[0], CLScolor[1], CLScolor[2]);
    CameraZoom(cam, Zoom);
    CameraViewport(cam, ViewX, ViewY, width, Height);
}

void TCam::UpdatePosition() {
    PositionEntity(cam, X, Y, Z, 0);
}

// Exact comparison with the pose of the last Update, which is parent-relative: fill X, Y and Z
// with GetCameraPosition(0) for a like-for-like answer.
int TCam::Moved() const {
    return OX != X || OY != Y || OZ != Z ? 1 : 0;
}

void TCam::Project(float x, float y, float z) {
    CameraProject(cam, x, y, z);
    PX = TruncToInt(ProjectedX());
    PY = TruncToInt(ProjectedY());
}

void TCam::GetCameraPosition(int glob) {
    X = EntityX(cam, glob);
    Y = EntityY(cam, glob);
    Z = EntityZ(cam, glob);
}

TQuaternion TCam::EulerToQuat(float pitch, float yaw, float roll) {
    return ::EulerToQuaternion(pitch, yaw, roll);
}

void TCam::QuatToEuler2(float x, float y, float z, float w, float& pitch, float& yaw, float& roll) {
    ::QuaternionToEuler(x, y, z, w, pitch, yaw, roll);
}

TQuaternion TCam::MultiplyQuats(const TQuaternion& a, const TQuaternion& b) {
    return ::MultiplyQuaternions(a, b);
}

TQuaternion& TCam::NormalizeQuat(TQuaternion& q) {
    return ::NormalizeQuaternion(q);
}
