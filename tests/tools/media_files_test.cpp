// The media files and locale.db that the build puts beside the program: every file of the
// media list is there in its format, and the texts answer in both languages.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/locale.h"
#include "platform/audio/audio.h"
#include "support/temp_dir.h"
#include "texture_pixels.h"

namespace {

// The font, sound and locale tests build their paths from here; TexturePixels starts from the same
// macro, so both look in one build directory.
const std::filesystem::path kProgramDir = QUORVAST_BIN_DIR;

struct TextureCase {
    const char* file;  // below textures/
    int width;
    int height;
    bool alpha;  // has an alpha channel: the textures loaded with the alpha flag (2) and the word
};

// Sizes are exact, not minimums, so a texture rebuilt at another size or with another channel
// layout needs its row changed too.
const TextureCase kTextures[] = {
    {"loader/loader_text.png", 512, 256, true},
    {"loader/loader_spiral.png", 256, 256, true},
    {"notex.png", 64, 64, false},
    {"milkyway/milkyway_panorama.jpg", 4096, 1024, false},
    {"milkyway/milkyway_detail.jpg", 1024, 1024, false},
    {"milkyway/milkyway_stars.png", 1024, 1024, false},
    {"milkyway/milkyway_star.png", 128, 128, true},
    {"star/staratmo.png", 1024, 1024, true},
    {"star/starbubble.jpg", 1024, 512, false},
    {"star/starflare.jpg", 1024, 512, false},
    {"star/stardetail.jpg", 512, 512, false},
    {"star/starglow1.png", 512, 512, false},
    {"star/starglow2.png", 512, 512, false},
};

TEST(MediaFiles, EveryTextureLoadsWithItsSize) {
    for (const TextureCase& texture : kTextures) {
        SCOPED_TRACE(texture.file);
        // The constructor throws when the loader gives no pixmap. GoogleTest turns that into a
        // failure and leaves the test, so the rows after it go unchecked in that run.
        const TexturePixels image(texture.file);
        EXPECT_EQ(image.Width(), texture.width);
        EXPECT_EQ(image.Height(), texture.height);
        EXPECT_EQ(image.HasAlpha(), texture.alpha);
    }
}

// Every font the overlay draws with: Latin-1, the umlauts and sharp s of the German texts,
// and the euro sign of the info panel's test line; the licence beside it.
TEST(MediaFiles, EveryFontLoadsWithTheGlyphsTheTextsNeed) {
    // Each entry is folder and file, because the licence is looked for in the font's own folder
    // further down.
    const char* fonts[] = {"Acorn/Acorn Nostalgia.otf", "Anita/Anita semi square.otf",
                           "Steelfish/Steelfish rg.otf", "Frapsy/Frapsy.otf"};
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // The umlauts and sharp s come up again in the 0xA1 to 0xFF loop, which is harmless; of this
    // list just U+20AC lies outside both loops. The gap from 0x7F to 0xA0 holds control codes and
    // the no-break space, which need no glyph.
    std::vector<FT_ULong> needed = {0x00C4, 0x00D6, 0x00DC, 0x00E4, 0x00F6, 0x00FC, 0x00DF, 0x20AC};
    for (FT_ULong c = 0x20; c <= 0x7E; ++c) needed.push_back(c);
    for (FT_ULong c = 0xA1; c <= 0xFF; ++c) needed.push_back(c);
    for (const char* font : fonts) {
        SCOPED_TRACE(font);
        const std::filesystem::path path = kProgramDir / "font" / font;
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
        // A face with bitmap strikes alone lacks this flag and could not be drawn at any size
        // asked for.
        EXPECT_NE(face->face_flags & FT_FACE_FLAG_SCALABLE, 0);
        // FreeType answers index 0 for a character the face does not map, so any other index means
        // a glyph exists.
        for (const FT_ULong c : needed)
            EXPECT_NE(FT_Get_Char_Index(face, c), 0u) << "U+" << std::hex << c;
        FT_Done_Face(face);
        bool licence = false;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            if (entry.path().extension() == ".copyright") {
                std::ifstream in(entry.path());
                const std::string text((std::istreambuf_iterator<char>(in)), {});
                licence = text.find("SIL Open Font License") != std::string::npos ||
                          text.find("OFL-1.1") != std::string::npos;
            }
        }
        EXPECT_TRUE(licence) << "no OFL licence text beside the font";
    }
    FT_Done_FreeType(library);
}

// Reads count bytes, at most four, as a little-endian number, starting with the highest. The bytes
// 44 AC 00 00 give 0, 0, 0xAC and then 0xAC44, which is 44100. A position past the end throws
// through at() instead of reading foreign memory.
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
    return value;
}

TEST(MediaFiles, ClickIsAShortMonoPcmWave) {
    const std::filesystem::path path = kProgramDir / "sound" / "blip01.wav";
    EXPECT_NE(LoadSound(path.string()), nullptr) << "the audio layer does not read it";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // 44 bytes are the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the data chunk's head. The assertion must come before the fixed positions read next.
    ASSERT_GE(bytes.size(), 44u);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
    // The RIFF size leaves out the four-letter tag and the size field itself, hence the 8.
    EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8);
    // Walk the chunks: the format first, then the samples.
    std::size_t at = 12;
    std::uint32_t rate = 0, channels = 0, bits = 0, format = 0, dataBytes = 0;
    std::size_t dataAt = 0;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        if (id == "fmt ") {
            // Positions count from the chunk's head, whose tag and size take 8 bytes: the format
            // code is at 0 of the body, channels at 2, rate at 4 and bits at 14.
            format = Little(bytes, at + 8, 2);
            channels = Little(bytes, at + 10, 2);
            rate = Little(bytes, at + 12, 4);
            bits = Little(bytes, at + 22, 2);
        } else if (id == "data") {
            dataBytes = size;
            dataAt = at + 8;
        }
        // RIFF chunks start at even positions, and the pad byte is not part of the size: a chunk
        // of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(format, 1u);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16u);
    // Must hold before the sample loop indexes the data. Without a data chunk both values are 0
    // and this passes, but the 20 ms minimum then fails.
    ASSERT_LE(dataAt + dataBytes, bytes.size());
    // Two bytes a sample, as mono 16-bit sound has: 20 ms are 882 samples or 1764 bytes, 40 ms
    // twice that.
    const double milliseconds = dataBytes / 2 * 1000.0 / 44100.0;
    EXPECT_GE(milliseconds, 20.0);
    EXPECT_LE(milliseconds, 40.0);
    // A click: loud at once, silent at its end.
    const std::size_t samples = dataBytes / 2;
    int earlyPeak = 0, lastSample = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        // Little gives an unsigned value; the cast brings the sign back, so 0xFFFF becomes -1 and
        // not a loud 65535.
        const int s = static_cast<std::int16_t>(Little(bytes, dataAt + 2 * i, 2));
        if (i < samples / 4) earlyPeak = std::max(earlyPeak, std::abs(s));
        if (i == samples - 1) lastSample = s;
    }
    EXPECT_GT(earlyPeak, 16000);
    EXPECT_LT(std::abs(lastSample), 64);
}

class LocaleDatabase : public InTempDir {};

TEST_F(LocaleDatabase, AnswersEveryKeyInBothLanguages) {
    // Load takes no path, so the database has to lie in the temporary directory before the first
    // call.
    std::filesystem::copy_file(kProgramDir / "locale.db", Dir() / "locale.db");
    struct Text {
        const char* key;
        const char* english;
        const char* german;
    };
    // The German dwarf is split after \x9F because the e that follows would be read as one more
    // hex digit. GAME_TITLE is the same in both languages and so cannot tell them apart.
    const Text texts[] = {
        {"GAME_TITLE", "Quorvast", "Quorvast"},
        {"SOLAR_MAINSEQUENCE", "Main Sequence", "Hauptreihe"},
        {"SOLAR_GIANT", "Giant", "Riese"},
        {"SOLAR_WHITEDWARF", "White Dwarf",
         "Wei\xC3\x9F"
         "er Zwerg"},
        {"SOLAR_YEARS", "Years", "Jahre"},
    };
    TLocale locale;
    locale.language = "DE";
    locale.Load();
    for (const Text& text : texts) EXPECT_EQ(TLocale::Get(text.key), text.german) << text.key;
    // Get is static and takes no language, so the second Load has to replace the German texts of
    // the first.
    locale.language = "EN";
    locale.Load();
    for (const Text& text : texts) EXPECT_EQ(TLocale::Get(text.key), text.english) << text.key;
}

}  // namespace
