#include "frame/frame_pass.h"

#include <cmath>

#include "base/flags.h"
#include "base/frame_statistics.h"
#include "base/math_functions.h"
#include "frame/scene_steps.h"
#include "frame/window.h"
#include "platform/core/clock.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/kit/render.h"
#include "scene/orbit_rings.h"
#include "scene/overlay/hud.h"
#include "scene/star_display.h"
#include "world/camera.h"
#include "world/screen.h"

namespace {

void ShowBackdropLayers() {
    const TBackdropLayers layers = SceneBackdropLayers();
    // A hidden pivot hides its layers whatever their own flags say.
    Flags->Check("MILKYWAY", layers.pivot);
    Flags->Check("MILKYWAY_PANORAMA", layers.panorama);
    Flags->Check("MILKYWAY_STARDETAIL", layers.starDetail);
    Flags->Check("MILKYWAY_DETAIL", layers.detail);
    Flags->Check("MILKYWAY_FIXSTARS", layers.starSphere);
}

void DrawOrbits() {
    if (TFlag::Get("ORBITS") == 0) return;
    const float v = OrbitRingAlpha(StarDistance);
    DrawOrbitRings(0, 128, 255, v, v);
}

void FrameStepDone(FrameStep step) {
    if (FrameStepTimer) FrameStepTimer(step);
}

}  // namespace

// A distance of 5000 gives 0.2; at 2000 the quotient 0.5 is cut to 0.33.
float OrbitRingAlpha(float starDistance) {
    // Inside the star (a negative distance) the rings vanish.
    return ClampFloat(1000 / starDistance, 0, 0.33f);
}

int UpdateCameraStep() {
    FrameNow = Millisecs();
    const int elapsed = ClockDifference(FrameNow, LastFrameTime);
    // A skipped step leaves LastFrameTime alone, so its time counts towards the next one.
    if (elapsed <= UpdateInterval) return 0;
    FrameTime = elapsed;
    // With a maximum of 60, a gap of 100 ms moves the camera by 60; the other 40 are dropped,
    // since LastFrameTime still becomes FrameNow.
    if (FrameTime > MaxFrameTime) {
        FrameTime = MaxFrameTime;
        FrameStats->framedrops += 1;
    }
    // Set before Move, so the camera works with this step's length: 16 ms gives 0.016.
    FrameStats->multi = TimeFactor * FrameTime;
    MainCam->Move();
    // The zoom is the square of the level: level 3 gives 9.
    MainCam->Zoom = static_cast<float>(std::pow(ZoomLevel, 2.0));
    MainCam->Update();
    MainCam->GetCameraPosition(0);
    // Follows the camera's move; done earlier, the backdrop would trail by one step.
    SceneKeepBackdropPosition();
    LastFrameTime = FrameNow;
    return 0;
}

int FramePass() {
    SetGraphics(Canvas->CanvasGraphics());
    Cls();
    FrameStepDone(FrameStep::Clear);
    UpdateUIScale();
    UpdateCameraStep();
    ShowBackdropLayers();
    Wireframe(TFlag::Get("WIREFRAME"));
    FrameStepDone(FrameStep::Camera);
    UpdateStarDetail();
    FrameStepDone(FrameStep::StarDetail);
    RenderWorld();
    FrameStepDone(FrameStep::RenderWorld);
    DrawOrbits();
    FrameStepDone(FrameStep::Orbits);
    FrameStats->Update();
    DrawHUD();
    FrameStepDone(FrameStep::HUD);
    Flip(TFlag::Get("VSYNC"));
    FrameStepDone(FrameStep::Flip);
    // Objects released during the frame are freed as their last reference goes: nothing is
    // left to collect here.
    Delay(TFlag::Get("DELAY"));
    return 0;
}
