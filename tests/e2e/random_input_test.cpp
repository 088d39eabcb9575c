// The viewer of the sanitizer build under random input from its own key list, mouse wheel,
// buttons and moves, as an impatient user would give it: it must stay clean (no sanitizer
// report), keep its memory flat, account for every resolution key and screenshot, and end on
// Escape with exit code 0.
//
// The test command runs it for a minute; QUORVAST_RANDOM_INPUT_SECONDS sets another length
// (read by this test, not by the viewer). Past the quarter hour CTest allows an end-to-end test,
// run the program itself under xvfb-run -a -s '-screen 0 1920x1080x24', e.g. for an hour:
//   QUORVAST_RANDOM_INPUT_SECONDS=3600 build-sanitize/tests/viewer_random_input_e2e_test
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/viewer_process.h"

using namespace std::chrono_literals;

namespace {

// Every key of the viewer but Escape, as X keysyms.
const std::vector<std::string> kResolutionKeys = {"1", "2", "3", "4", "5"};
const std::vector<std::string> kOtherKeys = {
    "space", "Return", "F1",    "F2",   "F3", "F4",        "F5",     "Tab",
    "o",     "f",      "g",     "F12",  "v",  "backslash", "Insert", "Delete",
    "Home",  "End",    "Prior", "Next", "Up", "Down",      "Left",   "Right",
    "l",     "p",      "w",     "s",    "a",  "d",         "x",      "Shift_L"};

long ToSeconds(std::chrono::steady_clock::duration d) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(d).count());
}

int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

// The sanitizers' reports in the viewer's directory, one after the other.
std::string SanitizerReports(const ViewerDir& dir) {
    std::string reports;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("sanitizer", 0) != 0) continue;
        std::ifstream in(entry.path());
        reports += std::string{std::istreambuf_iterator<char>(in), {}} + "\n";
    }
    return reports;
}

std::chrono::seconds Length() {
    const char* text = std::getenv("QUORVAST_RANDOM_INPUT_SECONDS");
    const long seconds = text ? std::atol(text) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 60);
}

// The desktop size again, so that two measures of memory see the same frame buffers.
long ResidentAtDesktopSize(const ViewerProcess& viewer, int& resolutionKeys) {
    const int before = Count(viewer.LogLines(), "Set Resolution to ");
    viewer.Key("5");
    ++resolutionKeys;
    EXPECT_TRUE(viewer.WaitForLogCount("Set Resolution to ", before + 1, 60s));
    std::this_thread::sleep_for(2s);
    return viewer.ResidentKb();
}

TEST(RandomInput, LeavesTheViewerCleanAndItsMemoryFlat) {
    const std::chrono::seconds length = Length();
    ViewerDir dir;
    const std::string reports = (dir.Path() / "sanitizer").string();
    // A small quarantine fills within seconds, so that what the allocator holds back from
    // reuse does not pass for growth.
    ViewerProcess viewer(
        dir.Path(),
        {"ASAN_OPTIONS=log_path=" + reports + ":quarantine_size_mb=16:detect_leaks=0",
         "UBSAN_OPTIONS=log_path=" + reports + ":print_stacktrace=1", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", 180s)) << viewer.Log();

    std::mt19937 random(20261226);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::deque<std::string> recent;  // the last inputs, for a failure's message
    int resolutionKeys = 0, screenshots = 0;
    std::chrono::steady_clock::duration longestWait{};  // for a resolution line
    long residentEarly = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    auto lastShot = start - 1s;
    while (elapsed() < length) {
        if (residentEarly == 0 && elapsed() > 10s)
            residentEarly = ResidentAtDesktopSize(viewer, resolutionKeys);
        std::string input;
        switch (pick(10)) {
            case 0: {
                input = kResolutionKeys[pick(5)];
                viewer.Key(input);
                ++resolutionKeys;
                // The input is paced to what the viewer takes: it handles events in order, so
                // the resolution's line means everything before it is done.
                const auto asked = std::chrono::steady_clock::now();
                ASSERT_TRUE(viewer.WaitForLogCount("Set Resolution to ", resolutionKeys + 1, 60s))
                    << "the viewer fell a minute behind at resolution key " << resolutionKeys
                    << " after " << ToSeconds(elapsed()) << " s\n"
                    << SanitizerReports(dir);
                longestWait = std::max(longestWait, std::chrono::steady_clock::now() - asked);
                break;
            }
            case 1:
                // Two screenshots a second at most, and each one saved before the next: files
                // are named by the millisecond.
                if (std::chrono::steady_clock::now() - lastShot < 500ms ||
                    static_cast<int>(dir.Files(".png").size()) < screenshots)
                    continue;
                input = "KP_Subtract";
                viewer.Key(input);
                ++screenshots;
                lastShot = std::chrono::steady_clock::now();
                break;
            case 2:
            case 3: {
                // Buttons 1 to 3, or a turn of the wheel (4 and 5).
                const int button = pick(2) == 0 ? 4 + pick(2) : 1 + pick(3);
                input = "click " + std::to_string(button);
                viewer.Click(button);
                break;
            }
            case 4:
            case 5: {
                const int x = pick(1920), y = pick(1080);
                input = "move " + std::to_string(x) + "," + std::to_string(y);
                viewer.MoveMouse(x, y);
                break;
            }
            default:
                input = kOtherKeys[pick(static_cast<int>(kOtherKeys.size()))];
                viewer.Key(input);
                break;
        }
        recent.push_back(input);
        if (recent.size() > 20) recent.pop_front();
        ASSERT_TRUE(viewer.Running()) << "after " << input << "\n" << SanitizerReports(dir);
    }
    const long residentLate = ResidentAtDesktopSize(viewer, resolutionKeys);
    std::printf(
        "resident kB after ten seconds %ld, after %ld s %ld; %d resolution keys (the longest "
        "wait for one %ld ms), %d screenshots\n",
        residentEarly, ToSeconds(elapsed()), residentLate, resolutionKeys,
        static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(longestWait).count()),
        screenshots);
    std::string inputs;
    for (const std::string& input : recent) inputs += input + " ";

    viewer.Key("Escape");
    // Only the inputs since the last resolution line are left; a longer run waits longer.
    EXPECT_EQ(viewer.WaitForExit(std::max<std::chrono::seconds>(60s, length / 4)), 0)
        << "the last inputs: " << inputs;
    EXPECT_EQ(SanitizerReports(dir), "");

    const auto lines = viewer.LogLines();
    EXPECT_EQ(Count(lines, "Set Resolution to "), resolutionKeys + 1) << "one at start-up";
    EXPECT_EQ(static_cast<int>(dir.Files(".png").size()), screenshots);
    EXPECT_EQ(Count(lines, "ERROR"), 0);
    // Growth within a tenth and 64 MB: systems, texts and flares are replaced, not piled up.
    EXPECT_LT(residentLate, residentEarly + residentEarly / 10 + 64 * 1024)
        << "resident kB after ten seconds: " << residentEarly << ", at the end: " << residentLate;
}

}  // namespace
