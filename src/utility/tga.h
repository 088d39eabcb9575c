// TGA files: 8-bit grey images in, uncompressed 32-bit images out.
//
//   auto in = ReadFile("height.tga");
//   std::shared_ptr<TPixmap> grey = ReadGreyImage(in.get());   // RGBA8888, or nullptr
//   bool saved = SaveTGA(*grey, "copy");                       // writes copy.tga
//
// ReadGreyImage reads width x height grey bytes, bottom row first, from after the header's image
// ID field (and colour map, if any). It returns nullptr for no stream, a size of 0, or a file too
// short for its header or its pixels; it leaves the stream open. SaveTGA appends ".tga" unless
// the path ends in it (in any case), writes BGRA bottom row first, and returns false, leaving no
// file behind, when the image is wider or taller than 65535 or the file cannot be written.
#pragma once

#include <memory>
#include <string>

class TPixmap;
class TStream;

std::shared_ptr<TPixmap> ReadGreyImage(TStream* stream);
bool SaveTGA(const TPixmap& pixmap, const std::string& path);
