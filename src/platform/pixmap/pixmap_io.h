// Pixmaps from image files, and PNG files from pixmaps.
//
//   auto pixmap = LoadPixmap("textures/star/starglow1.png");   // nullptr when it cannot be read
//   bool saved = SavePixmapPNG(pixmap, "1234.png", 5);        // compression level 0..9
//
// LoadPixmap tries the JPEG loader, then the PNG loader, then the TGA loader, and gives the first
// pixmap one of them makes. Row 0 is the image's top row. Formats: a grey image is I8, a colour
// image RGB888, anything with transparency RGBA8888 (grey with alpha and palettes with
// transparency included). PNG: 16-bit channels keep their high byte; gamma and colour profiles
// are not applied. JPEG: grey or colour (YCbCr, RGB); CMYK files are not read. TGA:
// uncompressed true-colour of 24 or 32 bits and uncompressed 8-bit grey, bottom-up or top-down
// (a 32-bit file that declares no alpha bits reads opaque). Images larger than 32768 pixels on a
// side or 2^27 pixels in all give no pixmap, and so do headers that ask for more pixels than
// their file could hold: a PNG's pixel data may be at most 1032 times its file, a JPEG's pixel
// count at most 512 times (arithmetic-coded JPEGs have only the fixed limit). No chunk of a
// PNG takes more memory than libpng's 8 MB limit for ancillary chunks.
//
// Failure: a missing, truncated or corrupt file (a JPEG that the decoder has to patch up counts
// as corrupt) gives nullptr, never an abort; nothing is printed. SavePixmapPNG writes I8 as grey,
// RGB888 and BGR888 as RGB and the other formats as RGBA; it writes a temporary file beside the
// target and renames it over the target only when everything was written, so a failed save
// leaves no half-written file and keeps a file that was there before.
#pragma once

#include <memory>
#include <string>

#include "platform/pixmap/pixmap.h"

std::shared_ptr<TPixmap> LoadPixmap(const std::string& path);

// The level is clamped to 0..9. False when the pixmap is missing or the file cannot be written.
bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path, int level = 5);
bool SavePixmapPNG(const std::shared_ptr<TPixmap>& pixmap, const std::string& path, int level = 5);
