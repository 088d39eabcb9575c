// Byte maps: grids of 8-bit cells kept row after row in a bank; the caller gives the width.
//
//   TBank map = LoadByteMapFile("height.tga");        // always ByteMapSize^2 / 2 bytes
//   int h = ByteMapPeek(map, x, y, 1024, 0);
//   TBank half = ResampleByteMap(map, 1024, 512, 0.5f);
//   bool saved = SaveByteMap(half, "half.raw");       // the raw bytes, no header
//
// Cell (x, y) is byte x + y * width, wrapped around the bank's size (negative positions wrap
// from the end); an empty bank reads 0 and ignores pokes. New banks start cleared. Loaders
// return a cleared bank (LoadByteMapFile) or an empty one (LoadByteMapPixmap) when the file
// cannot be read; SaveByteMap returns false, leaving no file behind, when it cannot write.
#pragma once

#include <memory>
#include <string>

#include "platform/io/bank.h"

class TPixmap;

inline int ByteMapSize = 1024;

// The pixel block of an 8-bit TGA-layout file, as stored (no row flip), up to the bank's size.
TBank LoadByteMapFile(const std::string& path);
// The red channel of any image the pixmap loaders read, width x height bytes.
TBank LoadByteMapPixmap(const std::string& path);
bool SaveByteMap(const TBank& bank, const std::string& path);
int ByteMapPeek(const TBank& bank, int x, int y, int width, int offset);
// Keeps the low 8 bits of value.
void ByteMapPoke(TBank& bank, int value, int x, int y, int width);
// alpha 1: an A8 pixmap whose every pixel has alpha 1; otherwise the grey (I8) map of the cells.
// nullptr for a size below 1.
std::shared_ptr<TPixmap> ByteMapToPixmap(const TBank& bank, int width, int height, int alpha);
// Bilinear; cells outside the map count as 0.
int SampleByteMap(const TBank& bank, int width, int height, float x, float y);
// Corner-aligned: the last target column and row sample the last source ones. A map one cell
// wide (or high), or a target of one cell, samples column (row) 0.
TBank ResampleByteMap(const TBank& bank, int width, int height, float scale);
