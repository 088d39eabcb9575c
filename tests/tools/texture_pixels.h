// A generated texture as the viewer reads it: through the pixmap loader, from textures/ beside
// the program. Throws std::runtime_error with the file when the loader gives no pixmap.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/pixmap/pixmap_io.h"

class TexturePixels {
  public:
    explicit TexturePixels(const std::string& file)
        : pixmap_(LoadPixmap(std::string(QUORVAST_BIN_DIR) + "/textures/" + file)) {
        if (!pixmap_) throw std::runtime_error("textures/" + file + " does not load");
    }

    int Width() const { return pixmap_->Width(); }
    int Height() const { return pixmap_->Height(); }
    bool HasAlpha() const { return FormatHasAlpha(pixmap_->Format()); }

    // Channel 0 red, 1 green, 2 blue, 3 alpha (255 without an alpha channel), each 0..255.
    int At(int x, int y, int c) const {
        const auto argb = static_cast<unsigned>(pixmap_->ReadPixel(x, y));
        constexpr int kShift[] = {16, 8, 0, 24};
        return static_cast<int>(argb >> kShift[c] & 0xFFu);
    }
    // The mean of the colour channels.
    float Grey(int x, int y) const { return (At(x, y, 0) + At(x, y, 1) + At(x, y, 2)) / 3.0f; }

  private:
    std::shared_ptr<TPixmap> pixmap_;
};
