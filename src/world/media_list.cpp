// The media list of the system: every file the viewer loads, behind the loader screen.
#include <array>

#include "base/stopwatch.h"
#include "platform/core/numeric.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/screen.h"

namespace {

struct MediaRow {
    const char* cat;
    const char* key;
    const char* file;
    int option;  // texture flags; for a font its nominal size, scaled by UIScale at loading
};

// The two loader textures: loaded before the loader screen can show anything.
constexpr std::array<MediaRow, 2> kLoaderRows{{
    {"T", "LOADER_TEXT", "loader/loader_text.png", 9},
    {"T", "LOADER_SPIRAL", "loader/loader_spiral.png", 58},
}};

// Everything else, each file followed by a loader frame. NOTEX comes first: the fallback of
// every later texture that does not load.
constexpr std::array<MediaRow, 18> kMediaRows{{
    {"T", "NOTEX", "notex.png", 1},
    {"T", "MILKYWAY_STRIP", "milkyway/milkyway_panorama.jpg", 57},
    {"T", "MILKYWAY_DETAIL", "milkyway/milkyway_detail.jpg", 9},
    {"T", "MILKYWAY_STARS", "milkyway/milkyway_stars.png", 9},
    {"T", "MILKYWAY_STAR", "milkyway/milkyway_star.png", 10},
    {"T", "STARATMO", "star/staratmo.png", 59},
    {"T", "STARFLARE1", "star/starbubble.jpg", 9},
    {"T", "STARFLARE2", "star/starflare.jpg", 9},
    {"T", "STARDETAIL1", "star/stardetail.jpg", 9},
    {"T", "STARDETAIL2", "star/stardetail.jpg", 9},
    {"T", "STARGLOW1", "star/starglow1.png", 57},
    {"T", "STARGLOW2", "star/starglow2.png", 57},
    {"F", "MICRO", "Acorn/Acorn Nostalgia.otf", 64},
    {"F", "SMALL", "Acorn/Acorn Nostalgia.otf", 96},
    {"F", "LARGE", "Anita/Anita semi square.otf", 768},
    {"F", "SYSTEM", "Steelfish/Steelfish rg.otf", 256},
    {"F", "FPS", "Frapsy/Frapsy.otf", 56},
    {"S", "BLIP", "blip01.wav", 0},
}};

void LoadRow(const MediaRow& row, int showLoader) {
    const std::string cat = row.cat;
    const int option = cat == "F" ? ScaledFontSize(row.option) : row.option;
    Media->Load(cat, row.key, row.file, option, showLoader, 0, 0, 1, 1);
}

}  // namespace

int ScaledFontSize(int nominalSize) {
    return TruncToInt(nominalSize * UIScale);
}

int LoadMedia() {
    Stopwatch->Start("");
    Media->Init(MainCam->cam);
    for (const MediaRow& row : kLoaderRows) LoadRow(row, 0);
    Media->Loader_Text_Texture = Media->GetTexture("LOADER_TEXT");
    Media->Loader_Spiral_Texture = Media->GetTexture("LOADER_SPIRAL");
    Media->Update();
    for (const MediaRow& row : kMediaRows) LoadRow(row, 1);
    Stopwatch->Stop("Media loaded");
    return 0;
}
