// The one way to change the screen size, which is kept in three places that must agree:
// ScreenWidth and ScreenHeight (what the camera's steering, the overlay and the sprites measure
// against), the kit's TGlobal (its projection and viewports) and MainCam's width and Height (its
// viewport).
//
//   SetScreenSize(1920, 1080, 32, 1);   // the settings, the kit's viewport size and MainCam's
//
// It stands above both the screen settings and the camera, which reads those settings.
#pragma once

// Everywhere the size is kept; MainCam's only when it exists. The UI scale is left as it is.
void SetScreenSize(int width, int height, int depth, int mode);
