// Pixmaps filled procedurally; each call returns a new pixmap (nullptr for a size below 1).
//
//   auto frame = CreateFramePixmap(64, 255, 255, 255, 200);   // 1-pixel border, faint inside
//   auto strip = CreateNoiseStripPixmap(512, 7, 0.5f, 0.25f); // count x 32 grey noise strip
//
// All are RGBA8888 but CreateColorPixmap's (RGB888). Pixels a generator does not reach (the
// corners of the fade) stay cleared: transparent black.
#pragma once

#include <memory>

class TPixmap;

std::shared_ptr<TPixmap> CreateFramePixmap(int size, int r, int g, int b, int a);
// 512 x 512: rings from transparent black at the centre (255, 255) to opaque white at radius
// 255; opaque white outside.
std::shared_ptr<TPixmap> CreateGlowPixmap();
// 512 x 512: rings from opaque white at the centre (256, 256) to alpha 0 at radius 255.
std::shared_ptr<TPixmap> CreateFadePixmap();
std::shared_ptr<TPixmap> CreateColorPixmap(int r, int g, int b);
// alpha in 0..1.
std::shared_ptr<TPixmap> CreateSolidPixmap(int size, int r, int g, int b, float alpha);
// Value noise (see Turbulence) faded in over the first count x fade columns and out from there
// to the last; a fade of 0 or 1 leaves that end unfaded. seed 0 takes the millisecond clock.
std::shared_ptr<TPixmap> CreateNoiseStripPixmap(int count, int seed, float xScale, float fade);
