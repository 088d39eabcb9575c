// TPixmap: an image in memory, in one of six pixel formats.
//
//   auto pixmap = TPixmap::Create(256, 256, PF_RGBA8888);
//   pixmap->WritePixel(0, 0, 0xFF8000FF);   // colours are ARGB integers: A<<24 | R<<16 | G<<8 | B
//   int argb = pixmap->ReadPixel(0, 0);
//
// Formats name the byte order in memory. Reading a format without alpha gives alpha 255, and a
// grey format gives its grey in red, green and blue; A8 reads as white with its alpha. Writing
// to I8 keeps the mean of red, green and blue. Rows start at multiples of the row alignment.
// Accesses outside the pixmap read 0 and write nothing. A window shares the pixels of the
// pixmap it was cut from. Loaders and the PNG writer are in pixmap_io.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum PixelFormat : int {
    PF_I8 = 1,
    PF_A8 = 2,
    PF_BGR888 = 3,
    PF_RGB888 = 4,
    PF_BGRA8888 = 5,
    PF_RGBA8888 = 6,
};

// 1, 3 or 4 bytes; 0 for a number that is no format.
int BytesPerPixel(int format);
bool FormatHasAlpha(int format);

// Converts count pixels from one format to another.
void ConvertPixels(const std::uint8_t* source, int sourceFormat, std::uint8_t* target,
                   int targetFormat, int count);

class TPixmap {
  public:
    // nullptr for a size below 1 or a format that does not exist. The pixels start cleared.
    static std::shared_ptr<TPixmap> Create(int width, int height, int format, int align = 4);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    int Format() const { return format_; }

    // The first byte of the pixel; nullptr outside the pixmap.
    std::uint8_t* PixelPtr(int x = 0, int y = 0);
    const std::uint8_t* PixelPtr(int x = 0, int y = 0) const;

    int ReadPixel(int x, int y) const;
    void WritePixel(int x, int y, int argb);
    void ClearPixels(int argb);

    // A copy with pixels of its own, in the same format.
    std::shared_ptr<TPixmap> Copy() const;
    std::shared_ptr<TPixmap> Convert(int format) const;
    // The rectangle, clipped to the pixmap, sharing its pixels; nullptr when nothing is left.
    std::shared_ptr<TPixmap> Window(int x, int y, int width, int height);

  private:
    TPixmap(int width, int height, int format, int pitch,
            std::shared_ptr<std::vector<std::uint8_t>> storage, std::size_t offset);

    int width_;
    int height_;
    int format_;
    int pitch_;
    std::shared_ptr<std::vector<std::uint8_t>> storage_;
    std::size_t offset_;
};

// A new pixmap of the given size in the same format, filtered bilinearly.
std::shared_ptr<TPixmap> ResizePixmap(const TPixmap& pixmap, int width, int height);
