/*
 * Counts frames, one per Update call, and turns the count into a rate once per interval: with an
 * interval of 500, 30 frames give 60.
 */
#include "frame/frame_statistics.h"

#include <malloc.h>

#include <algorithm>

#include "platform/core/clock.h"

TFPS::TFPS() : old(Millisecs()) {}

int TFPS::Update() {
    FrameCount += 1;
    looptime = Millisecs() - oldlooptime;
    oldlooptime = Millisecs();
    if (Millisecs() - old < interval) return 0;
    old = Millisecs();
    FPS = FrameCount * (1000 / interval);
    FrameCount = 0;
    totalfps += FPS;
    Ticks += 1;
    averagefps = totalfps / Ticks;
    memory = MemoryAllocated();
    return 0;
}

int MemoryAllocated() {
    const struct mallinfo2 info = mallinfo2();
    // Held at 0x7FFFFFFF, so a larger heap does not become a negative int.
    return static_cast<int>(std::min<std::size_t>(info.uordblks, 0x7FFFFFFF));
}
