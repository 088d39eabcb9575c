// Pixmaps made ready for textures: alpha from the colour, a colour keyed out, sizes of powers
// of two.
//
//   pixmap = ApplyAlpha(pixmap);            // alpha = the mean of red, green and blue
//   pixmap = MaskPixmap(pixmap, 0, 0, 0);   // black pixels get alpha 0
//   auto cell = AdjustPixmap(pixmap);       // 100 x 60 becomes 128 x 64
//
// ApplyAlpha and MaskPixmap change an RGBA8888 pixmap in place and return it; any other format
// is first converted into an RGBA8888 copy, which they change and return. AdjustPixmap returns
// the pixmap itself when both sides are powers of two already, else a bilinear resize
// (ResizePixmap) to the next powers of two up. Each gives nullptr for nullptr.
#pragma once

#include <memory>

#include "platform/pixmap/pixmap.h"

std::shared_ptr<TPixmap> ApplyAlpha(std::shared_ptr<TPixmap> pixmap);
std::shared_ptr<TPixmap> MaskPixmap(std::shared_ptr<TPixmap> pixmap, int red, int green, int blue);
std::shared_ptr<TPixmap> AdjustPixmap(std::shared_ptr<TPixmap> pixmap);
