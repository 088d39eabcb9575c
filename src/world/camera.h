// TCam: the free-flight camera around the 3D kit's camera.
//
//   MainCam = std::make_shared<TCam>();
//   MainCam->parent = CamParent;
//   MainCam->Add();                          // the kit camera, under parent
//   MainCam->X = -250; ...; MainCam->UpdatePosition(); MainCam->Update();
//   // every camera step:
//   MainCam->Move();                         // thrust, brake, boost, roll, pointer steering
//   MainCam->Zoom = ...; MainCam->Update();  // range, fog, clear colour, zoom, viewport
//   MainCam->GetCameraPosition(0);
//
// Move reads the key states and ZoomLevel that the event handler writes (below), the previous
// frame's StarDistance, the screen size and FrameStats->multi (the step in seconds).
// The turn is composed with quaternions about the camera's own axes. Add must come first: the
// other methods act on cam, and do nothing without it.
#pragma once

#include <array>
#include <memory>

#include "platform/kit/camera.h"
#include "platform/kit/quaternion.h"

class TCam {
  public:
    TCam();

    void Add();
    void Show();
    void Hide();
    void Move();
    // Saves the camera's parent-relative pose into OX ... ORoll, then applies range, fog range,
    // clear colour, zoom and viewport.
    void Update();
    void UpdatePosition();
    int Moved() const;
    void Project(float x, float y, float z);
    void GetCameraPosition(int glob);

    // The quaternion functions of the flight model (quaternion.h).
    static TQuaternion EulerToQuat(float pitch, float yaw, float roll);
    static void QuatToEuler2(float x, float y, float z, float w, float& pitch, float& yaw,
                             float& roll);
    static TQuaternion MultiplyQuats(const TQuaternion& a, const TQuaternion& b);
    static TQuaternion& NormalizeQuat(TQuaternion& q);
    static constexpr double QuatToEuler = QuatToEulerThreshold;

    std::shared_ptr<TCamera> cam;
    std::shared_ptr<TEntity> parent;
    float X = 0, Y = 0, Z = 0;
    float OX = 0, OY = 0, OZ = 0, OPitch = 0, OYaw = 0, ORoll = 0;
    float Pitch = 0, Yaw = 0, Roll = 0;
    std::array<int, 3> CLScolor{};
    std::array<int, 3> FOGcolor{};  // no method applies it
    float FieldofView = 90;         // no method applies it: the view follows from Zoom
    int FOGmode = 0;                // no method applies it
    float Zoom = 1;
    float RangeMin = 1, RangeMax = 10000;
    float FOGrangeMin = 1, FOGrangeMax = 10000;
    int ViewX = 0, ViewY = 0;
    int width, Height;   // the screen size at construction
    int MX = 0, MY = 0;  // the pointer in window pixels, from mouse-move events
    int PX = 0, PY = 0;  // where the last Project landed
    float Speed = 1;
    float RollSpeed = 1;                       // degrees per second at full roll input
    float TurnSpeed = 200;                     // degrees per second at full pointer deflection
    float Sensitivity = 1;                     // carried; the flight model does not read it
    float CurrentSpeed = 0;                    // -1..1, in star distances per second
    float Xspeed = 0, Yspeed = 0, Zspeed = 0;  // this step's pitch, yaw and roll in degrees
    int Glob = 0;  // non-zero: add the increments to the angles instead of composing them
};

inline std::shared_ptr<TCam> MainCam;
// The empty pivot at the scene root that MainCam's camera hangs under.
inline std::shared_ptr<TPivot> CamParent;

// The camera's inputs, written by the event handler: the wheel's zoom level 1..5, thrust -1..1,
// roll -1..1, and the brake and boost keys (0 or 1).
inline int ZoomLevel = 1;
inline int Thrust = 0;
inline int RollInput = 0;
inline int Brake = 0;
inline int Boost = 0;
// The camera's distance to the star's surface, measured by the star display once a frame after
// the camera step: the flight speed scales with the previous frame's distance.
inline float StarDistance = 100.0f;
