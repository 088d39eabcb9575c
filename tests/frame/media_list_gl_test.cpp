// The media list as the started viewer loaded it: every key with its file, its option (texture
// flags, font size at the start width 800, sound flags) and an object of its kind.
#include <cstdint>
#include <string>

#include "platform/graphics2d/image_font.h"
#include "platform/io/stream.h"
#include "platform/kit/texture.h"
#include "viewer_start.h"
#include "world/media.h"

namespace {

using MediaList = ViewerStarted;

TEST_F(MediaList, EveryRowIsLoadedWithItsOption) {
    struct Row {
        const char *cat, *key, *path;
        int option;
    };
    // Fonts: 64, 96, 768, 256 and 56 times 0.3125, truncated.
    const Row rows[] = {
        {"T", "LOADER_TEXT", "textures/loader/loader_text.png", 9},
        {"T", "LOADER_SPIRAL", "textures/loader/loader_spiral.png", 58},
        {"T", "NOTEX", "textures/notex.png", 1},
        {"T", "MILKYWAY_STRIP", "textures/milkyway/milkyway_panorama.jpg", 57},
        {"T", "MILKYWAY_DETAIL", "textures/milkyway/milkyway_detail.jpg", 9},
        {"T", "MILKYWAY_STARS", "textures/milkyway/milkyway_stars.png", 9},
        {"T", "MILKYWAY_STAR", "textures/milkyway/milkyway_star.png", 10},
        {"T", "STARATMO", "textures/star/staratmo.png", 59},
        {"T", "STARFLARE1", "textures/star/starbubble.jpg", 9},
        {"T", "STARFLARE2", "textures/star/starflare.jpg", 9},
        {"T", "STARDETAIL1", "textures/star/stardetail.jpg", 9},
        {"T", "STARDETAIL2", "textures/star/stardetail.jpg", 9},
        {"T", "STARGLOW1", "textures/star/starglow1.png", 57},
        {"T", "STARGLOW2", "textures/star/starglow2.png", 57},
        {"F", "MICRO", "font/Acorn/Acorn Nostalgia.otf", 20},
        {"F", "SMALL", "font/Acorn/Acorn Nostalgia.otf", 30},
        {"F", "LARGE", "font/Anita/Anita semi square.otf", 240},
        {"F", "SYSTEM", "font/Steelfish/Steelfish rg.otf", 80},
        {"F", "FPS", "font/Frapsy/Frapsy.otf", 17},
        {"S", "BLIP", "sound/blip01.wav", 0},
    };
    EXPECT_EQ(TMedia::MediaMap.size(), std::size(rows));
    std::int64_t bytes = 0;
    for (const Row& row : rows) {
        bytes += FileSize(row.path);
        SCOPED_TRACE(row.key);
        const auto it = TMedia::MediaMap.find(row.key);
        ASSERT_NE(it, TMedia::MediaMap.end());
        const TMedia& entry = *it->second;
        EXPECT_EQ(entry.cat, row.cat);
        EXPECT_EQ(entry.path, row.path);
        EXPECT_EQ(entry.option, row.option);
        const std::string cat = row.cat;
        if (cat == "T") {
            const auto texture = Media->GetTexture(row.key);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->file, row.path) << "its own file, not the fallback";
            EXPECT_EQ(texture->flags, row.option);
        } else if (cat == "F") {
            ASSERT_NE(Media->GetFont(row.key), nullptr);
            EXPECT_EQ(Media->GetFont(row.key)->Size(), row.option);
        } else {
            EXPECT_NE(Media->GetSound(row.key), nullptr);
        }
    }
    // Every row counts its file, a file named twice twice.
    EXPECT_EQ(TMedia::TotalBytes, bytes);
}

}  // namespace
