/*
 * Counts frames and, once per interval, turns the count into a rate, a running mean and a memory
 * figure. Update must run once per frame: calls before the interval is over refresh just looptime
 * and the count.
 */
#include "base/frame_statistics.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>

#include "platform/core/clock.h"

TFPS::TFPS() : old(Millisecs()) {}

int TFPS::Update() {
    FrameCount += 1;
    looptime = ClockDifference(Millisecs(), oldlooptime);
    oldlooptime = Millisecs();
    if (ClockDifference(Millisecs(), old) < interval) return 0;
    old = Millisecs();
    // interval must lie between 1 and 1000: at 500 the count is doubled, while above 1000 the
    // integer division gives 0.
    FPS = FrameCount * (1000 / interval);
    FrameCount = 0;
    totalfps += FPS;
    Ticks += 1;
    averagefps = totalfps / Ticks;
    memory = MemoryAllocated();
    return 0;
}

int MemoryAllocated() {
    std::size_t bytes = mallinfo2().uordblks;
    if (bytes == 0) {
        // An allocator of its own (a sanitizer's) leaves malloc's figures empty: take the
        // resident size instead.
        long pages = 0, resident = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(statm);
        }
        bytes =
            static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    }
    // Caps the figure at the largest int.
    return static_cast<int>(std::min<std::size_t>(bytes, 0x7FFFFFFF));
}
