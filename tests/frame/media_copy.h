// A private copy of the built viewer's media (textures, fonts, sounds, locale.db) in a fresh
// temporary directory that is the working directory while the object lives: the log and the
// screenshots of the code under test land there and vanish with it.
#pragma once

#include <filesystem>
#include <system_error>

#include "support/temp_dir.h"

class MediaCopy {
  public:
    MediaCopy() : dir_("quorvast-frame") {
        namespace fs = std::filesystem;
        const fs::path built = QUORVAST_MEDIA_DIR;
        for (const char* item : {"textures", "font", "sound", "locale.db"})
            fs::copy(built / item, dir_.Path() / item, fs::copy_options::recursive);
        previous_ = fs::current_path();
        fs::current_path(dir_.Path());
    }
    ~MediaCopy() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    MediaCopy(const MediaCopy&) = delete;
    MediaCopy& operator=(const MediaCopy&) = delete;

  private:
    TempDir dir_;
    std::filesystem::path previous_;
};
