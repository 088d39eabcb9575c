// The 2D layer's drawing state: blend mode, colour, alpha, scale, clear colour and viewport.
//
//   SetBlend(ALPHABLEND);
//   SetColor(255, 128, 0);  SetAlpha(0.5f);
//   SetScale(2.0f, 2.0f);   // text and shapes drawn twice the size, at unscaled positions
//   SetViewport(10, 10, 200, 100);   // drawing and Cls clipped to the rectangle
//
// Every draw of the layer sets the GL state it needs itself, at the time of the draw, and
// relies on no earlier state: the blend mode, the colour, texturing on or off, the scissor of the
// viewport; lighting, depth test, fog, culling and shaders off; polygons filled. It draws with the
// matrices and on the texture unit that are current: after SetGraphics those are the pixel
// set-up of graphics.h; code that renders 3D in between sets a 2D projection again before it
// draws (one unit per pixel, origin top-left, y down). The texture environment is the caller's
// too, so that a GL_BLEND environment colour tints the glyphs (they are white, with the coverage
// in alpha). A draw saves and restores nothing: what it sets stays set, but for texturing, which
// a text draw switches off again when it is done, so that direct lines after it (direct_lines.h)
// are untextured. Saving and restoring the GL state around a whole overlay is pixel_mode.h's.
//
// Colour and alpha go to the current GL colour at once (they also colour direct GL vertices,
// inside glBegin/glEnd too). SetScale touches no GL matrix. The viewport is kept by the current
// graphics; the scissor test is off while the viewport covers the whole graphics.
#pragma once

#include <cstdint>

inline constexpr int MASKBLEND = 1;   // drawn where alpha >= 0.5, not blended
inline constexpr int SOLIDBLEND = 2;  // drawn as it is
inline constexpr int ALPHABLEND = 3;  // mixed by alpha
inline constexpr int LIGHTBLEND = 4;  // added, weighted by alpha
inline constexpr int SHADEBLEND = 5;  // multiplied

// The driver beneath the layer: it owns the GL colour of the 2D drawing.
class T2DDriver {
  public:
    // Each component clamped to 0..255; the alpha is kept.
    void SetColor(int red, int green, int blue);
    // Clamped to 0..1, stored as Int(alpha × 255); the colour is kept.
    void SetAlpha(float alpha);
    // The colour again as the current GL colour.
    void ApplyColor() const;

  private:
    std::uint8_t rgba_[4] = {255, 255, 255, 255};
};

inline T2DDriver Driver2D;

// 1..5 (the constants above); other values are ignored. SOLIDBLEND at start.
void SetBlend(int blend);
void SetColor(int red, int green, int blue);
void SetAlpha(float alpha);
void SetClsColor(int red, int green, int blue);
void SetScale(float x, float y);
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
