// Textures and brushes of the 3D kit made from pixmaps already in memory.
//
//   auto tex = LoadPixmapTexture(pixmap, 1 + 8);                     // colour, mipmapped
//   auto strip = PixTTexture::LoadAnimTexturePixMap(sheet, 1, 32, 32, 1, 3);  // frames 1, 2, 3
//   auto brush = LoadPixmapBrush(pixmap, 1, 1, 1);                   // the texture on layer 0
//   EntityTexture(mesh, tex);
//
// A texture's name, where a file name would stand, is "pixmap" + Millisecs() + the text of one
// draw RandomDouble(1, 0) from the process-wide generator, so that every texture is new. It
// joins TextureList; when an equal texture is listed already (TexInList: the same name, flags,
// blend and transform, as after the same clock and seed), that one is returned instead. The
// caller's pixmap is copied, never changed: the copy, RGBA8888 with the alpha the flags ask for (2:
// the mean of the channels when the pixmap had no alpha; 4: black pixels transparent), becomes the
// texture's `pixmap`. Its frames are cut out row by row (SheetCells), each stretched to powers of
// two (AdjustPixmap) and uploaded at once into a GL texture of its own, with flag 8 level after
// level halved down to 1 x 1. The upload needs the kit's graphics with its context current
// (texture_upload.h); without it each frame keeps its cell in `frame_pixmaps`, which the kit
// uploads in its own way when it first draws it. A frame that lies outside the pixmap has neither a
// GL name nor a cell: it draws untextured. Flag 128 hands the name to LoadCubeMapTexture, which
// finds no file by it: nullptr. A texture given to be reused gives back its earlier GL names first.
// No pixmap gives nullptr.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/kit/brush.h"
#include "platform/kit/ref.h"
#include "platform/kit/texture.h"

class TPixmap;

class PixTTexture : public TTexture {
  public:
    static std::shared_ptr<TTexture> LoadTexturePixMap(Ref<const TPixmap> pixmap, int flags,
                                                       std::shared_ptr<TTexture> tex = nullptr);
    static std::shared_ptr<TTexture> LoadAnimTexturePixMap(Ref<const TPixmap> pixmap, int flags,
                                                           int frameWidth, int frameHeight,
                                                           int firstFrame, int frameCount,
                                                           std::shared_ptr<TTexture> tex = nullptr);
};

class PixTBrush : public TBrush {
  public:
    // A new brush with the texture on layer 0. The scales are taken and not applied.
    static std::shared_ptr<TBrush> LoadBrushPixmap(Ref<const TPixmap> pixmap, int flags,
                                                   float uScale, float vScale);
};

std::shared_ptr<TTexture> LoadPixmapTexture(Ref<const TPixmap> pixmap, int flags);
std::shared_ptr<TBrush> LoadPixmapBrush(Ref<const TPixmap> pixmap, int flags, float uScale,
                                        float vScale);

struct TSheetCell {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TSheetCell&) const = default;
};

// Where frames 0 .. frameCount - 1 lie in a sheet. A frame size of 0 x 0 is the whole sheet.
// With perRow = sheetWidth / frameWidth and rows = sheetHeight / frameHeight, the first frame
// lies at column firstFrame mod perRow of row (firstFrame / rows) mod rows (the row divides by
// the number of rows, not by perRow), and each further frame one column on, wrapping to the
// next row. A frame whose cell does not lie wholly in the sheet (a frame size of 0 or larger
// than the sheet, rows past the last) is std::nullopt; a frame count below 1 gives no frames.
std::vector<std::optional<TSheetCell>> SheetCells(int sheetWidth, int sheetHeight, int frameWidth,
                                                  int frameHeight, int firstFrame, int frameCount);
