// The screen settings: the window's size and the scale of the overlay.
//
//   UpdateUIScale();                    // UIScale = ScreenWidth / 2560
//
// The size changes only through SetScreenSize (screen_size.h), which keeps the kit and the
// camera in step with it.
#pragma once

inline int ScreenWidth = 800;
inline int ScreenHeight = 450;
inline int ScreenDepth = 32;
inline int ScreenMode = 2;
inline int ScreenHertz = 60;
inline int DesktopWidth = 0;
inline int DesktopHeight = 0;
inline int DesktopCenterX = 0;
inline int DesktopCenterY = 0;
// ScreenWidth / 2560: the overlay's text, shadows and spacing scale with the width.
inline float UIScale = 0.0f;

// UIScale = ScreenWidth / 2560.
int UpdateUIScale();
