// The viewer as a user sees and hears it: the star text types out with its clicks (counted on
// SDL's disk audio driver) and fades, Enter types it again, and the language keys switch the
// title at once and the star text on the next Enter.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "support/viewer_process.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;  // the audio device's rate, two float channels per frame

// A run of sound between silences: one click, or several that started together (the mixer
// starts a voice with its next buffer, so ticks handled in one go sound as one louder click).
struct TClick {
    double start = 0, length = 0;  // seconds
    float peak = 0;
};

// The clicks in the sound that the disk driver wrote so far.
std::vector<TClick> Clicks(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float pair[2];
    while (in.read(reinterpret_cast<char*>(pair), sizeof pair))
        samples.push_back(std::max(std::fabs(pair[0]), std::fabs(pair[1])));
    std::vector<TClick> clicks;
    constexpr int kQuietFrames = kRate * 3 / 1000;  // a click ends after 3 ms of silence
    int quiet = kQuietFrames, start = 0, last = 0;
    float peak = 0;
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        if (samples[i] > 1e-4f) {
            if (quiet >= kQuietFrames) start = i, peak = 0;
            peak = std::max(peak, samples[i]);
            quiet = 0;
            last = i;
        } else if (++quiet == kQuietFrames) {
            clicks.push_back({static_cast<double>(start) / kRate,
                              static_cast<double>(last - start + 1) / kRate, peak});
        }
    }
    return clicks;
}

// The number of clicks in the runs: the quietest run is one click, and every run is a whole
// number of them, which are the same sound at the same volume.
int CountClicks(const std::vector<TClick>& runs) {
    float unit = 1.0f;
    for (const TClick& run : runs) unit = std::min(unit, run.peak);
    int count = 0;
    for (const TClick& run : runs) {
        const float clicks = run.peak / unit;
        EXPECT_NEAR(clicks, std::round(clicks), 0.05) << "a whole number of clicks";
        count += static_cast<int>(std::lround(clicks));
    }
    return count;
}

// Waits until no click has come for a second, then gives the runs after the first `after`.
std::vector<TClick> ClicksWhenTyped(const fs::path& file, std::size_t after) {
    std::size_t count = 0;
    auto quietSince = std::chrono::steady_clock::now();
    const auto deadline = quietSince + 30s;
    std::vector<TClick> clicks;
    while (std::chrono::steady_clock::now() < deadline) {
        clicks = Clicks(file);
        if (clicks.size() != count) {
            count = clicks.size();
            quietSince = std::chrono::steady_clock::now();
        } else if (count > after && std::chrono::steady_clock::now() - quietSince > 1s) {
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    return {clicks.begin() + static_cast<std::ptrdiff_t>(std::min(after, clicks.size())),
            clicks.end()};
}

// The texts of the shipped locale.db, with a German title that differs from the English one.
void WriteLocale(const fs::path& path) {
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE locale (category TEXT, key TEXT, EN TEXT, DE TEXT);"
        "INSERT INTO locale VALUES ('GAME', 'TITLE', 'Quorvast', 'Sternwarte');"
        "INSERT INTO locale VALUES ('SOLAR', 'YEARS', 'Years', 'Jahre');";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A key, and time for the frames after it: a screenshot shows the last frame drawn.
void Press(const ViewerProcess& viewer, const std::string& key) {
    viewer.Key(key);
    std::this_thread::sleep_for(500ms);
}

// A screenshot through the keypad minus key, once the viewer has written it.
std::shared_ptr<TPixmap> Screenshot(const ViewerProcess& viewer, const ViewerDir& dir) {
    const std::size_t before = dir.Files(".png").size();
    viewer.Key("KP_Subtract");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto files = dir.Files(".png");
        if (files.size() > before) {
            std::this_thread::sleep_for(100ms);  // written in one go, but let it finish
            if (auto shot = LoadPixmap(files.back().string())) {
                fs::remove(files.back());
                return shot;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    return nullptr;
}

using TMask = std::vector<bool>;

TMask Mask(const TPixmap& shot, const std::function<bool(int, int, int)>& test, int x0, int y0,
           int x1, int y1) {
    TMask mask;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int p = shot.ReadPixel(x, y);
            mask.push_back(test((p >> 16) & 255, (p >> 8) & 255, p & 255));
        }
    return mask;
}

int Count(const TMask& mask) {
    return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

int Differing(const TMask& a, const TMask& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

bool TextBlue(int r, int g, int b) {
    return r < 60 && g > 90 && g < 170 && b > 190;
}
bool TitleWhite(int r, int g, int b) {
    return std::min({r, g, b}) > 245;
}

// On the 1920 x 1080 desktop: the star text's lines start at (213, 180); the title is centred.
constexpr int kTextX = 213, kTextY = 180;
constexpr int kTitleX0 = 192, kTitleY0 = 444, kTitleX1 = 1728, kTitleY1 = 636;

TEST(TypewriterEndToEnd, TheStarTextTypesWithClicksAgainOnEnterAndInTheLanguageChosen) {
    ViewerDir dir;
    WriteLocale(dir.Path() / "locale.db");
    const fs::path audio = dir.Path() / "audio.raw";
    ViewerProcess viewer(dir.Path(),
                         {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string()});
    ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", 60s));

    // Typed after the start: one click per character but the spaces, a tick of 45 ms each,
    // each the sound at an eighth of its volume and twice its speed (30 ms of sound in 15).
    const std::vector<TClick> first = ClicksWhenTyped(audio, 0);
    const auto typed = Screenshot(viewer, dir);
    ASSERT_TRUE(typed);
    ASSERT_FALSE(first.empty());
    const int clicks = CountClicks(first);
    EXPECT_GE(clicks, 30) << "number, name, class and three figures";
    EXPECT_LE(clicks, 120);
    float quietest = 1.0f;
    for (const TClick& run : first) {
        quietest = std::min(quietest, run.peak);
        EXPECT_GT(run.length, 0.008);
        EXPECT_LT(run.length, 0.020);
    }
    EXPECT_GT(quietest, 0.06f);
    EXPECT_LT(quietest, 0.13f);
    // The ticks come every 45 ms; one handled late waits for the frame being drawn.
    const double span = first.back().start - first.front().start;
    EXPECT_GT(span, 0.045 * (clicks - 1) - 0.3);
    EXPECT_LT(span, 0.045 * (clicks + 8) + 0.3) << "at most 8 spaces";

    // The text, in blue, with its top-left corner at the place of the 1920 x 1080 screen.
    const TMask text = Mask(*typed, TextBlue, 0, 0, 960, 540);
    ASSERT_GT(Count(text), 2000);
    int left = 960, top = 540;
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
        if (text[static_cast<std::size_t>(i)])
            left = std::min(left, i % 960), top = std::min(top, i / 960);
    EXPECT_GE(left, kTextX);
    EXPECT_LT(left, kTextX + 20);
    EXPECT_GE(top, kTextY);
    EXPECT_LT(top, kTextY + 40);

    // P: the title (F shows it) is German at once; the star text is not typed again.
    Press(viewer, "f");
    const auto english = Screenshot(viewer, dir);
    Press(viewer, "p");
    const auto german = Screenshot(viewer, dir);
    ASSERT_TRUE(english && german);
    const TMask titleEn = Mask(*english, TitleWhite, kTitleX0, kTitleY0, kTitleX1, kTitleY1);
    const TMask titleDe = Mask(*german, TitleWhite, kTitleX0, kTitleY0, kTitleX1, kTitleY1);
    EXPECT_GT(Count(titleEn), 5000);
    EXPECT_GT(Differing(titleEn, titleDe), 5000);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Clicks(audio).size(), first.size()) << "no typing without Enter";

    // Enter: typed again, in German ("Jahre" has as many letters as "Years"): the same clicks,
    // the same text but for its last line.
    viewer.Key("Return");
    const std::vector<TClick> again = ClicksWhenTyped(audio, first.size());
    const auto retyped = Screenshot(viewer, dir);
    ASSERT_TRUE(retyped);
    EXPECT_EQ(CountClicks(again), clicks);
    const TMask textDe = Mask(*retyped, TextBlue, 0, 0, 960, 540);
    const int lineRows = 540 / 8;
    const auto rows = [&](const TMask& m, int y0, int y1) {
        return TMask(m.begin() + y0 * 960, m.begin() + y1 * 960);
    };
    EXPECT_LT(Differing(rows(text, 0, kTextY + lineRows), rows(textDe, 0, kTextY + lineRows)), 100)
        << "the first line, the system's number and name, stays";
    EXPECT_GT(Differing(text, textDe), 300) << "the age's unit is German";
    const TMask titleStill = Mask(*retyped, TitleWhite, kTitleX0, kTitleY0, kTitleX1, kTitleY1);
    EXPECT_LT(Differing(titleDe, titleStill), Differing(titleEn, titleDe) / 4);

    // L: the English title at once.
    Press(viewer, "l");
    const auto back = Screenshot(viewer, dir);
    ASSERT_TRUE(back);
    const TMask titleBack = Mask(*back, TitleWhite, kTitleX0, kTitleY0, kTitleX1, kTitleY1);
    EXPECT_LT(Differing(titleEn, titleBack), Differing(titleEn, titleDe) / 4);

    // 90 ms per character after Enter the text fades, to nothing within about two seconds.
    std::this_thread::sleep_for(4s);
    const auto faded = Screenshot(viewer, dir);
    ASSERT_TRUE(faded);
    EXPECT_LT(Count(Mask(*faded, TextBlue, 0, 0, 960, 540)), Count(textDe) / 20);

    viewer.Key("Escape");
    EXPECT_EQ(viewer.WaitForExit(10s), 0);
}

}  // namespace
