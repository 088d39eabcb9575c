// GL textures that code fills itself, level by level, for the kit to draw.
//
//   unsigned name = NewTextureName();          // a new GL texture, bound to GL_TEXTURE_2D
//   UploadTextureLevel(*pixels, 0);            // RGBA8888 pixels as level 0 of the bound one
//   UploadTextureLevel(*smaller, 1);           // and so on for the mipmap levels
//   tex->gltex[frame] = name;                  // the kit sets filters and wrapping when it binds
//   DeleteTextureNames(tex->gltex);            // the names given back, the entries 0
//
// The first two need the kit's graphics (TGlobal::GraphicsInit) with its context current;
// before that NewTextureName gives 0 and UploadTextureLevel does nothing. DeleteTextureNames
// needs no context: the next RenderWorld deletes the names, as it does those of freed textures.
// A texture's levels and its no_mipmaps are the caller's to keep in step: the kit samples levels
// 0 to no_mipmaps of a mipmapped texture.
#pragma once

#include <vector>

class TPixmap;

unsigned int NewTextureName();
// The rows are read with the pixmap's pitch, so a window of a larger pixmap uploads as it is.
// False for a format other than RGBA8888, whose bytes GL would read wrongly.
bool UploadTextureLevel(const TPixmap& pixels, int level);
// Zero entries are skipped.
void DeleteTextureNames(std::vector<unsigned int>& names);
