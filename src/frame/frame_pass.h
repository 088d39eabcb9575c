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
