// The frame pass, run for every canvas paint, and its time step.
//
// FramePass draws one frame in a fixed order: clear, UI scale, camera step, the backdrop's
// flags, wireframe, the star's detail, the 3D world, the orbit rings, the frame statistics, the
// heads-up display, the flip (the mouse is sampled inside it), then the delay flag's sleep.
// UpdateCameraStep measures the milliseconds since the last step, skips a step within the same
// millisecond, cuts a step longer than MaxFrameTime to it (counting a frame drop), and moves
// the camera by the step.
#pragma once

// The longest camera step in ms (the screen's refresh, 60); a longer one counts as a frame drop.
inline int MaxFrameTime = 0;
// A step must be longer than this many ms to move the camera.
inline int UpdateInterval = 0;
// The last step's length, and the clock at this step and at the last.
inline int FrameTime = 0;
inline int FrameNow = 0;
inline int LastFrameTime = 0;
// Seconds per millisecond of a step: the camera's frame-time factor is TimeFactor x FrameTime.
inline float TimeFactor = 0.001f;

int FramePass();
int UpdateCameraStep();
// The orbit rings' alpha and scale at the camera's distance from the star's surface:
// 1000 / distance held in 0 .. 0.33, so 0 inside the star and 0.33 on its surface.
float OrbitRingAlpha(float starDistance);

// The groups of steps a benchmark times, each reported when it is done: the clear; the UI scale,
// camera step, backdrop flags and wireframe; the star's detail with its flare update; the 3D
// world; the orbit rings; the frame statistics and the heads-up display; the flip.
enum class FrameStep { Clear, Camera, StarDetail, RenderWorld, Orbits, HUD, Flip };
// Set only by benchmarks: called after each group of steps of the frame pass.
inline void (*FrameStepTimer)(FrameStep) = nullptr;
