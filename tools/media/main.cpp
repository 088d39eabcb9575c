// Writes the viewer's textures and its click sound below a program directory, and a contact
// sheet of the textures for a person to look at:
//
//   quorvast_make_media <program dir> <loader font> <label font> <contact sheet.png>
//
// Every file comes out byte for byte the same on every run. Exits with 1 and a message on
// standard error when a file cannot be written.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "click_sound.h"
#include "contact_sheet.h"
#include "image_files.h"
#include "textures.h"

namespace {

struct TextureFile {
    std::string path;  // below textures/; a ".jpg" name is written as JPEG, the rest as PNG
    std::function<Image()> paint;
    Rounding rounding = Rounding::kPlain;
};

void WriteTexture(const std::filesystem::path& path, const Image& image, Rounding rounding) {
    if (path.extension() == ".jpg") {
        WriteJpeg(path, image, rounding);
    } else {
        WritePng(path, image, rounding);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <program dir> <loader font> <label font> <contact sheet.png>\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path programDir = argv[1];
    const std::filesystem::path loaderFont = argv[2];
    const std::vector<TextureFile> textures = {
        {"loader/loader_text.png", [&] { return PaintLoaderText(loaderFont); }},
        {"loader/loader_spiral.png", PaintLoaderSpiral},
        {"notex.png", PaintNotex},
        {"milkyway/milkyway_panorama.jpg", PaintMilkywayPanorama, Rounding::kDithered},
        {"milkyway/milkyway_detail.jpg", PaintMilkywayDetail},
        {"milkyway/milkyway_stars.png", PaintMilkywayStars},
        {"milkyway/milkyway_star.png", PaintMilkywayStar},
        {"star/staratmo.png", PaintStarAtmosphere},
        {"star/starbubble.jpg", PaintStarBubble},
        {"star/starflare.jpg", PaintStarFlare},
        {"star/stardetail.jpg", PaintStarDetail},
        {"star/starglow1.png", PaintStarGlow1, Rounding::kDithered},
        {"star/starglow2.png", PaintStarGlow2, Rounding::kDithered},
    };
    const int count = static_cast<int>(textures.size());
    ContactSheet sheet(argv[3], count);
    // The textures are independent of each other: paint and write them all at once.
    std::vector<std::exception_ptr> failures(count);
    {
        std::vector<std::jthread> jobs;
        for (int i = 0; i < count; ++i) {
            jobs.emplace_back([&, i] {
                try {
                    const Image image = textures[i].paint();
                    WriteTexture(programDir / "textures" / textures[i].path, image,
                                 textures[i].rounding);
                    sheet.Set(i, textures[i].path, image);
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            });
        }
    }
    try {
        for (const std::exception_ptr& failure : failures) {
            if (failure) std::rethrow_exception(failure);
        }
        WriteWav(programDir / "sound" / "blip01.wav", SynthesizeClick(), kClickRate);
        sheet.Write(argv[4]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvast_make_media: %s\n", error.what());
        return 1;
    }
    return 0;
}
