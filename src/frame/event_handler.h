// AppEventHook: the one event handler of the program, on EmitEventHook.
//
//   AddHook(EmitEventHook, AppEventHook, nullptr, 0);   // once, before the main loop
//
// Window close, terminate requests and Escape end the program (exit code 0, timers stopped);
// RedrawTimer's ticks ask for a canvas redraw; every canvas paint runs one frame pass
// (frame_pass.h); keys, buttons, the wheel and the pointer change flags, the camera's inputs,
// the zoom level, the current system, the star's colours, the resolution and the language, or
// take a screenshot. Key repeats and unknown codes are ignored, and so is data that is no event.
// It passes nothing on: the result is always nullptr.
#pragma once

#include <memory>

#include "platform/core/object.h"

class TTimer;

// Ticks every millisecond; each tick asks for a redraw of the canvas.
inline std::shared_ptr<TTimer> RedrawTimer;

TObject* AppEventHook(int id, TObject* data, TObject* context);
