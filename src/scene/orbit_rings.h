// Lines over the rendered world: the orbit rings, lines and circles in world coordinates, and
// the wireframe switch of direct drawing; through the 2D layer's line batches (direct_lines.h).
//
//   RenderWorld();                                 // leaves the camera's matrices in GL
//   DrawOrbitRings(0, 128, 255, 0.33f, 0.33f);     // ten rings around the star, depth tested
//   BeginLines(0); DrawLine3D(...); EndLines();    // DrawLine3D only inside a line batch
//
// Coordinates are the kit's world coordinates; GL gets z negated. Colours are clamped into
// 0..255 and alphas into 0..1 before they reach GL. The ring and circle drawings set the
// texturing and blending that lines need (no texture, alpha blending) instead of relying on
// what the drawing before them left. They need the canvas's graphics current (SetGraphics).
#pragma once

int DrawOrbitRings(int r, int g, int b, float alpha, float scale);
void DrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int r, int g, int b,
                float alpha);
int DrawCircle3D(float radius, int r, int g, int b, float alpha, float cx, float cy, float cz);
// The camera zoom for a horizontal field of view in degrees: 90 gives 1.
double FovToZoom(float fov);
int GLWireframeOn();
int GLWireframeOff();
