// A contact sheet: small copies of every texture side by side with their file names, written
// as one PNG for a person to look the media over. Pictures with an alpha channel show as
// they add onto black (colour times alpha); when the alpha holds a shape of its own, a second
// copy shows the alpha. The textures are painted at the same time, so each has its own entry,
// filled from any thread, and the sheet lays the entries out in their order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "image.h"
#include "text_raster.h"

class ContactSheet {
  public:
    ContactSheet(std::filesystem::path labelFont, int entries)
        : labelFont_(std::move(labelFont)), entries_(entries) {}

    // Safe to call from several threads at once for different entries.
    void Set(int entry, const std::string& name, const Image& image);
    void Write(const std::filesystem::path& path) const;

  private:
    struct Tile {
        Image picture;
        Coverage label;
    };

    Tile MakeTile(const std::string& name, Image picture) const;

    std::filesystem::path labelFont_;
    std::vector<std::vector<Tile>> entries_;
};
