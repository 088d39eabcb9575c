// The start-up's singletons and the steps around them, in order, as the real start-up makes
// them in a child process. Most constructors leave no trace, so the test watches two things: the
// clock, which the frame statistics read as they are made and the start-up reads next when it
// starts the frame clock, and the allocations in between, which show what was made first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include "base/flags.h"
#include "base/frame_statistics.h"
#include "base/log.h"
#include "base/stopwatch.h"
#include "frame/event_handler.h"
#include "frame/program.h"
#include "media_copy.h"
#include "platform/core/clock.h"
#include "scene/milkyway.h"
#include "scene/overlay/info_lines.h"
#include "world/media.h"
#include "world/mouse.h"
#include "world/screen.h"

namespace {

// The main thread's allocations while recording is on; fixed storage, so that recording itself
// allocates nothing.
struct Allocation {
    const char* begin = nullptr;
    std::size_t size = 0;
};
constexpr std::size_t kMaxAllocations = 1 << 16;
Allocation allocations[kMaxAllocations];
std::size_t allocationCount = 0;
std::atomic<bool> recording{false};
std::thread::id recordingThread;

void Record(void* p, std::size_t size) {
    if (!recording.load(std::memory_order_relaxed)) return;
    if (std::this_thread::get_id() != recordingThread) return;
    if (allocationCount < kMaxAllocations)
        allocations[allocationCount++] = {static_cast<const char*>(p), size};
}

// Where in the recorded allocations the object lies; -1 when it was not made while recording.
int MadeAt(const void* object) {
    const char* p = static_cast<const char*>(object);
    for (std::size_t i = 0; i < allocationCount; ++i)
        if (p >= allocations[i].begin && p < allocations[i].begin + allocations[i].size)
            return static_cast<int>(i);
    return -1;
}

// Which of the start-up's objects exist at a clock reading.
struct Made {
    bool flags, frameStats, infoPanel, media, stopwatch, milkyway;
    bool desktop, redrawTimer, milkywayPivot, mouse;
};

Made Now() {
    return {Flags != nullptr,  FrameStats != nullptr,  InfoPanel != nullptr,
            Media != nullptr,  Stopwatch != nullptr,   Milkyway != nullptr,
            DesktopWidth != 0, RedrawTimer != nullptr, MilkywayPivot != nullptr,
            Mouse != nullptr};
}

constexpr int kReadings = 3;
Made readings[kReadings];
int readingCount = 0;

// The real clock; the main thread's first readings are noted, and the allocations between the
// first and the second recorded.
int WatchingClock() {
    if (std::this_thread::get_id() == recordingThread && readingCount < kReadings) {
        readings[readingCount++] = Now();
        recording = readingCount == 1;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int Check(bool holds, const char* what) {
    if (!holds) std::fprintf(stderr, "not so: %s\n", what);
    return holds ? 0 : 1;
}

// Runs the start-up and exits with 0 when everything came in order.
[[noreturn]] void StartUpAndCheck() {
    alarm(60);
    LogToConsole = 0;
    recordingThread = std::this_thread::get_id();
    SetMillisecsSource(WatchingClock);
    StartUp();
    recording = false;

    const Made& stats = readings[0];  // the frame statistics' own reading, as they are made
    const Made& clock = readings[1];  // FrameNow, as the frame clock starts
    const int infoPanel = MadeAt(InfoPanel.get()), media = MadeAt(Media.get()),
              stopwatch = MadeAt(Stopwatch.get()), milkyway = MadeAt(Milkyway.get());
    std::fprintf(stderr, "made at %d, %d, %d, %d of %zu\n", infoPanel, media, stopwatch, milkyway,
                 allocationCount);
    const int faults =
        Check(readingCount == kReadings, "three readings") +
        Check(stats.desktop && stats.redrawTimer, "the desktop and the timer first") +
        Check(stats.flags && !stats.frameStats, "Flags, then FrameStats") +
        Check(!stats.infoPanel && !stats.media && !stats.stopwatch && !stats.milkyway,
              "the other four after FrameStats") +
        Check(
            clock.frameStats && clock.infoPanel && clock.media && clock.stopwatch && clock.milkyway,
            "all six before the frame clock") +
        Check(!clock.milkywayPivot && !clock.mouse, "the pivots and Mouse after it") +
        Check(infoPanel >= 0 && infoPanel < media, "InfoPanel, then Media") +
        Check(media < stopwatch, "Media, then Stopwatch") +
        Check(stopwatch < milkyway, "Stopwatch, then Milkyway");
    if (faults == 0) std::fprintf(stderr, "the start-up made them in order\n");
    std::fflush(nullptr);
    std::_Exit(faults == 0 ? 0 : 1);
}

TEST(StartUpOrder, SingletonsComeAfterTheRedrawTimerInTheirOrderBeforeTheFrameClock) {
    MediaCopy media;
    EXPECT_EXIT(StartUpAndCheck(), testing::ExitedWithCode(0), "the start-up made them in order");
}

}  // namespace

// Every allocation of this program goes through here, so that the start-up's can be watched.
// The replacements pair malloc with free; the compiler sees only the standard pairing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    Record(p, size);
    return p;
}

// The library's temporary buffers (std::stable_sort's) come from the nothrow form: without it
// here, a sanitizer's own nothrow new would hand out what the free below then frees.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p) Record(p, size);
    return p;
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
