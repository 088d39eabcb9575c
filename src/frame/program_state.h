// The program-level state of the frame loop: its timing and the camera's input states.
#pragma once

#include <array>
#include <memory>
#include <string>

class TBeat;
class TPivot;
class TTimer;

// Ticks every millisecond; each tick asks for a redraw of the canvas.
inline std::shared_ptr<TTimer> RedrawTimer;

// The longest camera step in ms; a longer one counts as a frame drop.
inline int MaxFrameTime = 0;
inline int UpdateInterval = 0;
inline int FrameTime = 0;
inline int FrameNow = 0;
inline int LastFrameTime = 0;
inline float TimeFactor = 0.001f;

inline std::array<std::string, 2> OnOffText;

// Written by the event handler, read by the camera.
inline int ZoomLevel = 1;
inline int Thrust = 0;
inline int RollInput = 0;
inline int Brake = 0;
inline int Boost = 0;

// The star display state shared by the event handler, the camera and the scene.
inline float StarDistance = 100.0f;
inline int SystemIndex = 1;
inline float StarRadius = 1.0f;

// The star's colour (0..256 under the keys) and its two glow strengths (unbounded): set from
// the colour table by the star display, moved by the keys.
inline int StarR = 0;
inline int StarG = 0;
inline int StarB = 0;
inline int StarA1 = 0;
inline int StarA2 = 0;

// Empty pivots at the scene root: the camera's parent and the galaxy backdrop's.
inline std::shared_ptr<TPivot> CamParent;
inline std::shared_ptr<TPivot> MilkywayPivot;

// The typewriter (45 ms) and the text fade (6 ms) of the heads-up display.
inline std::shared_ptr<TBeat> TypewriterBeat;
inline std::shared_ptr<TBeat> FadeBeat;
