// A private copy of the built viewer's media (textures, fonts, sounds, locale.db) in a fresh
// temporary directory that is the working directory while the object lives: the log and the
// screenshots of the code under test land there and vanish with it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class MediaCopy {
  public:
    MediaCopy() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quorvast-frame-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        const fs::path built = QUORVAST_MEDIA_DIR;
        for (const char* item : {"textures", "font", "sound", "locale.db"})
            fs::copy(built / item, dir_ / item, fs::copy_options::recursive);
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~MediaCopy() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }
    MediaCopy(const MediaCopy&) = delete;
    MediaCopy& operator=(const MediaCopy&) = delete;

  private:
    std::filesystem::path dir_, previous_;
};
