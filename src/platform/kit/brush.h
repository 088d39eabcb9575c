// Brushes: the colour, alpha, blend, FX and textures that a surface is painted with.
//
//   auto brush = CreateBrush(255, 128, 0);
//   BrushAlpha(brush, 0.5f);
//   BrushTexture(brush, tex, 0, 0);   // frame 0 on layer 0
//   PaintSurface(surface, brush);     // the surface keeps a copy
//
// Colours are 0..255 and alpha 0..1, kept as given and clamped only when drawn. A blend or FX
// of 0 leaves the entity's setting in force.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/kit/ref.h"

class TTexture;

// Texture layers a brush or an entity carries.
inline constexpr int kTextureLayers = 4;

class TBrush {
  public:
    virtual ~TBrush() = default;

    int no_texs = 0;
    std::string name;
    float red = 255, green = 255, blue = 255;
    float alpha = 1;
    float shine = 0;
    int blend = 0;
    int fx = 0;
    int tex_frame = 0;
    std::array<std::shared_ptr<TTexture>, kTextureLayers> tex;
};

std::shared_ptr<TBrush> CreateBrush(float red = 255, float green = 255, float blue = 255);
// A layer outside 0..kTextureLayers - 1 is ignored.
void BrushTexture(Ref<TBrush> brush, std::shared_ptr<TTexture> tex, int frame = 0, int index = 0);
void BrushBlend(Ref<TBrush> brush, int blend);
void BrushAlpha(Ref<TBrush> brush, float alpha);
