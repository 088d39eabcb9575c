// Writes a painted Image as an 8-bit PNG (RGB or RGBA) or a baseline JPEG (RGB). The bytes
// depend only on the picture: no time stamp or other run-dependent data goes into a file.
// Each function throws std::runtime_error with the path when the file cannot be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "image.h"

// How values become bytes: plainly rounded, or with a small fixed dither so that wide, smooth
// gradients do not break into bands (exact black and white stay exact either way). Dither
// costs file size, so only pictures with such gradients take it.
enum class Rounding { kPlain, kDithered };

std::vector<std::uint8_t> Quantize(const Image& image, Rounding rounding);

void WritePng(const std::filesystem::path& path, const Image& image, Rounding rounding);
void WriteJpeg(const std::filesystem::path& path, const Image& image, Rounding rounding);
