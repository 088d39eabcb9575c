// The viewer as a user sees and hears it: the star text types out with its clicks (counted on
// SDL's disk audio driver) and fades, Enter types it again, and the language keys switch the
// title at once and the star text on the next Enter.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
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
    std::vector<float> left;       // the left channel's samples from the run's first sound on
};

// The clicks in the sound that the disk driver wrote so far.
std::vector<TClick> Clicks(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> left, loudness;
    float pair[2];
    while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) {
        left.push_back(pair[0]);
        loudness.push_back(std::max(std::fabs(pair[0]), std::fabs(pair[1])));
    }
    std::vector<TClick> clicks;
    constexpr int kQuietFrames = kRate * 3 / 1000;  // a click ends after 3 ms of silence
    int quiet = kQuietFrames, start = 0, last = 0;
    for (int i = 0; i < static_cast<int>(loudness.size()); ++i) {
        if (loudness[i] > 1e-4f) {
            if (quiet >= kQuietFrames) start = i;
            quiet = 0;
            last = i;
        } else if (++quiet == kQuietFrames) {
            clicks.push_back({static_cast<double>(start) / kRate,
                              static_cast<double>(last - start + 1) / kRate,
                              {left.begin() + start, left.begin() + last + 1}});
        }
    }
    return clicks;
}

// One click as the mixer plays it, read from the 16-bit mono WAV file itself: twice its speed
// reads every second frame from the first, at an eighth of its volume.
std::vector<float> ClickSound(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> sound;
    const auto at = bytes.find("data");
    if (at == std::string::npos) return sound;
    for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 4) {
        const auto sample = static_cast<std::int16_t>(
            static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
        sound.push_back(sample / 32768.0f / 8);
    }
    return sound;
}

// A run is a whole number of the same click started together, their sum clamped at full scale
// by the mixer (a dozen ticks handled in one go on a busy machine reach it): each of its samples
// clear of the clamp and of the click's quiet parts tells the number, their ratios to the click,
// sorted (none without the click's shape). The click's first frame is silent, so a run starts
// at the sound's second.
std::vector<float> Ratios(const TClick& run, const std::vector<float>& sound) {
    std::vector<float> ratios;
    for (std::size_t i = 0; i < run.left.size() && i + 1 < sound.size(); ++i)
        if (std::fabs(sound[i + 1]) > 0.01f && std::fabs(run.left[i]) < 0.99f)
            ratios.push_back(run.left[i] / sound[i + 1]);
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

long RunClicks(const std::vector<float>& ratios) {
    return ratios.empty() ? 0 : std::lround(ratios[ratios.size() / 2]);
}

// The number of clicks in each run.
std::vector<int> ClicksPerRun(const std::vector<TClick>& runs, const std::vector<float>& sound) {
    std::vector<int> counts;
    for (const TClick& run : runs) {
        const std::vector<float> ratios = Ratios(run, sound);
        if (ratios.empty()) {
            ADD_FAILURE() << "a run of sound without the click's shape at " << run.start << " s";
            counts.push_back(0);
            continue;
        }
        const long clicks = RunClicks(ratios);
        EXPECT_GE(clicks, 1) << "at " << run.start << " s";
        EXPECT_LT(std::max(ratios.back() - clicks, clicks - ratios.front()), 0.05)
            << "a whole number of the same click at " << run.start << " s";
        counts.push_back(static_cast<int>(clicks));
    }
    return counts;
}

int CountClicks(const std::vector<TClick>& runs, const std::vector<float>& sound) {
    const std::vector<int> counts = ClicksPerRun(runs, sound);
    return std::accumulate(counts.begin(), counts.end(), 0);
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

// A screenshot through the keypad minus key, read back and removed, with the program's clock
// (Millisecs) when it grabbed the frame: the file's name.
struct TShot {
    std::shared_ptr<TPixmap> pixmap;
    int time = 0;
};

TShot Screenshot(const ViewerProcess& viewer) {
    const fs::path file = viewer.Screenshot();
    if (file.empty()) return {};
    TShot shot{LoadPixmap(file.string()), std::stoi(file.stem().string())};
    fs::remove(file);
    return shot;
}

// Screenshots until one passes the test: a frame shows a key once the viewer has got to it,
// later on a busy machine. The last one taken when none does.
std::shared_ptr<TPixmap> ScreenshotWhen(const ViewerProcess& viewer,
                                        const std::function<bool(const TPixmap&)>& test) {
    std::shared_ptr<TPixmap> shot;
    Eventually([&] {
        shot = Screenshot(viewer).pixmap;
        return !shot || test(*shot);
    });
    return shot;
}

// The typing's runs after the first `after` once no click has come for a while (a second, or
// three of the longest gaps between runs: a busy machine's frame handles the ticks that came
// meanwhile), and a screenshot of the text taken as soon as the clicks paused (or reached the
// number expected, when known) with none after it: the text starts to fade soon after it is
// typed, and a busy machine is slow to take it.
struct TTyping {
    std::vector<TClick> runs;
    TShot shot;
};

TTyping Typed(const ViewerProcess& viewer, const fs::path& file, std::size_t after,
              const std::vector<float>& sound, int expected = 0) {
    const auto complete = [&](const std::vector<TClick>& clicks, auto quiet) {
        if (expected == 0) return quiet > 200ms;
        long typed = 0;
        for (std::size_t i = after; i < clicks.size(); ++i)
            typed += RunClicks(Ratios(clicks[i], sound));
        return typed >= expected;
    };
    std::size_t count = 0;
    auto quietSince = std::chrono::steady_clock::now();
    const auto deadline = quietSince + kPatience;
    std::vector<TClick> clicks;
    TShot shot;
    std::chrono::duration<double> longestGap{0};
    while (std::chrono::steady_clock::now() < deadline) {
        clicks = Clicks(file);
        const auto quiet = std::chrono::steady_clock::now() - quietSince;
        if (clicks.size() != count) {
            count = clicks.size();
            quietSince = std::chrono::steady_clock::now();
            shot = {};
            for (std::size_t i = after + 1; i < count; ++i)
                longestGap =
                    std::max(longestGap,
                             std::chrono::duration<double>(clicks[i].start - clicks[i - 1].start));
            if (expected > 0) continue;  // perhaps the last
        } else if (count > after && !shot.pixmap && complete(clicks, quiet)) {
            shot = Screenshot(viewer);
            continue;  // a click that came meanwhile makes it too early
        } else if (count > after &&
                   quiet > std::max<std::chrono::duration<double>>(1s, 3 * longestGap)) {
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    clicks.erase(clicks.begin(),
                 clicks.begin() + static_cast<std::ptrdiff_t>(std::min(after, clicks.size())));
    return {clicks, shot};
}

// The text starts to fade 90 ms per character after Enter built it, by the program's clock.
constexpr int kMillisecondsPerCharacter = 90;

// Enter and the typing it starts, the runs after the first `after`, again until the screenshot
// of the whole text came before its fade could begin: a busy machine handles the ticks and the
// screenshot key late, while the fade begins on time. The program's clock (the machine's steady
// clock, which the test reads too) just before Enter bounds when Enter built the text, and the
// clicks (at most one per character) bound its length. Each typing has the clicks of the
// first.
struct TRetyping {
    TTyping typing;
    std::size_t runs = 0;  // every run so far
};

TRetyping Retyped(const ViewerProcess& viewer, const fs::path& audio, std::size_t after, int clicks,
                  const std::vector<float>& sound) {
    TRetyping retyping;
    retyping.runs = after;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int before = Millisecs();
        viewer.Key("Return");
        retyping.typing = Typed(viewer, audio, retyping.runs, sound, clicks);
        retyping.runs += retyping.typing.runs.size();
        EXPECT_EQ(CountClicks(retyping.typing.runs, sound), clicks);
        const TShot& shot = retyping.typing.shot;
        if (shot.pixmap && ClockDifference(shot.time, before) <= kMillisecondsPerCharacter * clicks)
            return retyping;
        if (shot.pixmap)
            std::cout << "the screenshot came " << ClockDifference(shot.time, before)
                      << " ms after Enter, the fade may have begun: again\n";
    }
    ADD_FAILURE() << "no screenshot of the whole text before it could fade";
    retyping.typing.shot = {};
    return retyping;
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
    ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", kStartPatience));

    // Typed after the start: one click per character but the spaces, a tick of 45 ms each,
    // each the sound at an eighth of its volume and twice its speed (30 ms of sound in 15).
    const std::vector<float> sound = ClickSound(dir.Path() / "sound/blip01.wav");
    ASSERT_GT(sound.size(), 100u);
    const std::vector<TClick> first = Typed(viewer, audio, 0, sound).runs;
    ASSERT_FALSE(first.empty());
    const std::vector<int> perRun = ClicksPerRun(first, sound);
    const int clicks = std::accumulate(perRun.begin(), perRun.end(), 0);
    EXPECT_GE(clicks, 30) << "number, name, class and three figures";
    EXPECT_LE(clicks, 120);
    double longestGap = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_GT(first[i].length, 0.008);
        EXPECT_LT(first[i].length, 0.020);
        if (i > 0) longestGap = std::max(longestGap, first[i].start - first[i - 1].start);
    }
    // The ticks come every 45 ms; one handled late waits for the frame being drawn, which on a
    // busy machine is longer than a tick. A run holds every tick come by then: the first run's
    // clicks (and at most 8 spaces) bound how late the typing began, the last gap between the
    // runs how late it ended. A louder click (counted twice over) would make the span too short
    // for the count.
    const double span = first.back().start - first.front().start;
    EXPECT_GT(span, 0.045 * (clicks - 1 - perRun.front() - 8) - 0.3);
    EXPECT_LT(span, 0.045 * (clicks + 8) + 0.3 + longestGap) << "at most 8 spaces";

    // Enter types it again (the start-up's text may fade before a busy machine shows it all: its
    // clock starts before the scene is made). The text, in blue, with its top-left corner at the
    // place of the 1920 x 1080 screen.
    const TRetyping retypedEnglish = Retyped(viewer, audio, first.size(), clicks, sound);
    const std::size_t typedRuns = retypedEnglish.runs;
    const auto& typed = retypedEnglish.typing.shot.pixmap;
    ASSERT_TRUE(typed);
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
    const auto title = [](const TPixmap& shot) {
        return Mask(shot, TitleWhite, kTitleX0, kTitleY0, kTitleX1, kTitleY1);
    };
    // The star behind the title is white too: the title shows as what changes.
    const TMask untitled = title(*typed);
    viewer.Key("f");
    const auto english = ScreenshotWhen(
        viewer, [&](const TPixmap& shot) { return Differing(untitled, title(shot)) > 5000; });
    ASSERT_TRUE(english);
    const TMask titleEn = title(*english);
    viewer.Key("p");
    const auto german = ScreenshotWhen(
        viewer, [&](const TPixmap& shot) { return Differing(titleEn, title(shot)) > 5000; });
    ASSERT_TRUE(german);
    const TMask titleDe = title(*german);
    EXPECT_GT(Count(titleEn), 5000);
    EXPECT_GT(Differing(titleEn, titleDe), 5000);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Clicks(audio).size(), typedRuns) << "no typing without Enter";

    // Enter: typed again, in German ("Jahre" has as many letters as "Years"): the same clicks,
    // the same text but for its last line.
    const TRetyping typedAgain = Retyped(viewer, audio, typedRuns, clicks, sound);
    const auto& retyped = typedAgain.typing.shot.pixmap;
    ASSERT_TRUE(retyped);
    const TMask textDe = Mask(*retyped, TextBlue, 0, 0, 960, 540);
    const int lineRows = 540 / 8;
    const auto rows = [&](const TMask& m, int y0, int y1) {
        return TMask(m.begin() + y0 * 960, m.begin() + y1 * 960);
    };
    EXPECT_LT(Differing(rows(text, 0, kTextY + lineRows), rows(textDe, 0, kTextY + lineRows)), 100)
        << "the first line, the system's number and name, stays";
    EXPECT_GT(Differing(text, textDe), 300) << "the age's unit is German";
    const TMask titleStill = title(*retyped);
    EXPECT_LT(Differing(titleDe, titleStill), Differing(titleEn, titleDe) / 4);

    // L: the English title at once.
    viewer.Key("l");
    const auto englishAgain = [&](const TPixmap& shot) {
        return Differing(titleEn, title(shot)) < Differing(titleEn, titleDe) / 4;
    };
    const auto back = ScreenshotWhen(viewer, englishAgain);
    ASSERT_TRUE(back);
    EXPECT_TRUE(englishAgain(*back));

    // 90 ms per character after Enter the text fades, to nothing within about two seconds (on
    // the clock of the ticks, which a busy machine handles later, not fewer of them).
    std::this_thread::sleep_for(4s);
    const auto faded = ScreenshotWhen(viewer, [&](const TPixmap& shot) {
        return Count(Mask(shot, TextBlue, 0, 0, 960, 540)) < Count(textDe) / 20;
    });
    ASSERT_TRUE(faded);
    EXPECT_LT(Count(Mask(*faded, TextBlue, 0, 0, 960, 540)), Count(textDe) / 20);

    viewer.Key("Escape");
    EXPECT_EQ(viewer.WaitForExit(), 0);
}

}  // namespace
