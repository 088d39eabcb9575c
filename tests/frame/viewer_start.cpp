#include "viewer_start.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "base/frame_statistics.h"
#include "base/log.h"
#include "frame/frame_pass.h"
#include "frame/program.h"

#include "media_copy.h"
#include "platform/core/hooks.h"
#include "platform/core/timer.h"

namespace {

std::optional<MediaCopy>& Copy() {
    static std::optional<MediaCopy> copy;
    return copy;
}

FirstFrameRecord& Record() {
    static FirstFrameRecord record;
    return record;
}

// The start-up's first picture: from here on the clock shows the start-up as taken.
TObject* FirstFlip(int, TObject* data, TObject*) {
    RemoveHook(FlipHook, FirstFlip);
    ViewerClock().Advance(kFirstFrameClock - kStartUpClock);
    return data;
}

}  // namespace

FixedClock& ViewerClock() {
    static FixedClock clock(kStartUpClock);
    return clock;
}

const FirstFrameRecord& FirstFrame() {
    return Record();
}

void StartViewerOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    Copy().emplace();
    LogToConsole = 0;
    ViewerClock();
    AddHook(FlipHook, FirstFlip);
    StartUp();

    FirstFrameRecord& record = Record();
    record.frameNowAfterStartUp = FrameNow;
    record.lastFrameTimeAfterStartUp = LastFrameTime;
    record.dropsBefore = FrameStats->framedrops;
    FramePass();
    record.dropsAfter = FrameStats->framedrops;
    record.frameTime = FrameTime;
    record.lastFrameTime = LastFrameTime;
    record.multi = FrameStats->multi;
}

std::vector<std::string> ViewerLogLines() {
    std::ifstream in(kLogFileName, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// As the viewer ends: every timer stopped, and no static destructors, whose order nobody
// controls (fonts after FreeType, a timer after its event queue).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    StopAllTimers();
    Copy().reset();
    std::fflush(nullptr);
    std::_Exit(result);
}
