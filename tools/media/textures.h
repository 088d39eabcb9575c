// The painters of the viewer's textures, one per file of the media list. Each returns the
// finished picture; the same call gives the same picture on every run.
#pragma once

#include <filesystem>

#include "image.h"

// The loader screen and the fallback.
Image PaintLoaderText(const std::filesystem::path& font);
Image PaintLoaderSpiral();
Image PaintNotex();

// The galaxy backdrop.
Image PaintMilkywayPanorama();
Image PaintMilkywayDetail();
Image PaintMilkywayStars();
Image PaintMilkywayStar();

// The star.
Image PaintStarDetail();
Image PaintStarGlow1();
Image PaintStarGlow2();
Image PaintStarAtmosphere();

// The flare sprite sheets: 16 x 8 cells, one frame of a flare's life each.
Image PaintStarBubble();
Image PaintStarFlare();
