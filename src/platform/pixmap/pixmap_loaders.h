// The pixmap loaders behind LoadPixmap, each reading a whole file's bytes. Each gives nullptr
// for bytes that are not its format or that it cannot decode; none reads outside the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/pixmap/pixmap.h"

using TPixmapLoader = std::shared_ptr<TPixmap> (*)(std::span<const std::uint8_t> bytes);

std::shared_ptr<TPixmap> LoadJpegPixmap(std::span<const std::uint8_t> bytes);
std::shared_ptr<TPixmap> LoadPngPixmap(std::span<const std::uint8_t> bytes);
std::shared_ptr<TPixmap> LoadTgaPixmap(std::span<const std::uint8_t> bytes);

// Checked before any pixels are allocated from a file's header.
inline constexpr long long kMaxImageSide = 1 << 15;
inline constexpr long long kMaxImagePixels = 1LL << 27;

constexpr bool AcceptableImageSize(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

// A compressed stream expands by a bounded ratio, so a header that asks for more than its file
// could hold is cut short or made up, and is refused before its pixels take memory. Deflate
// packs at most 1032 bytes into one (258-byte matches in two bits); a Huffman-coded JPEG spends
// at least one bit on each 8 x 8 block of the full-size component.
inline constexpr unsigned long long kMaxDeflateRatio = 1032;
inline constexpr unsigned long long kMaxJpegPixelsPerByte = 64 * 8;

constexpr bool FileCouldHold(unsigned long long amount, std::size_t fileBytes,
                             unsigned long long ratio) {
    return amount / ratio <= fileBytes;
}
