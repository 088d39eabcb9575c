// The frame pass, run for every canvas paint, and its time step.
//
// FramePass draws one frame in a fixed order: clear, UI scale, camera step, the backdrop's
// flags, wireframe, the star's detail, the 3D world, the orbit rings, the frame statistics, the
// heads-up display, the flip (the mouse is sampled inside it), then the delay flag's sleep.
// UpdateCameraStep measures the milliseconds since the last step, skips a step within the same
// millisecond, cuts a step longer than MaxFrameTime to it (counting a frame drop), and moves
// the camera by the step.
#pragma once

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
