// The screen settings: the window's size and the scale of the overlay.
//
//   SetScreenSize(1920, 1080, 32, 1);   // the settings, the kit's viewport size and MainCam's
//   UpdateUIScale();                    // UIScale = ScreenWidth / 2560
//
// The size is kept in three places that must agree: ScreenWidth and ScreenHeight (what the
// camera's steering, the overlay and the sprites measure against), the kit's TGlobal (its
// projection and viewports) and MainCam's width and Height (its viewport). SetScreenSize is the
// one way to change it.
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

// Everywhere the size is kept; MainCam's only when it exists. The UI scale is left as it is.
void SetScreenSize(int width, int height, int depth, int mode);
// UIScale = ScreenWidth / 2560.
int UpdateUIScale();
