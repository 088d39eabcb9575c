#include "viewer_start.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "frame/frame_pass.h"
#include "frame/frame_statistics.h"
#include "frame/log.h"
#include "frame/program.h"
#include "frame/program_state.h"
#include "platform/core/hooks.h"
#include "platform/core/timer.h"

namespace fs = std::filesystem;

namespace {

fs::path& CopyDir() {
    static fs::path dir;
    return dir;
}

FirstFrameRecord& Record() {
    static FirstFrameRecord record;
    return record;
}

void EnterMediaCopy() {
    std::string pattern = (fs::temp_directory_path() / "quorvast-frame-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    CopyDir() = pattern;
    const fs::path built = QUORVAST_MEDIA_DIR;
    for (const char* item : {"textures", "font", "sound", "locale.db"})
        fs::copy(built / item, CopyDir() / item, fs::copy_options::recursive);
    fs::current_path(CopyDir());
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
    EnterMediaCopy();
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
    if (!CopyDir().empty()) {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(CopyDir(), ignored);
    }
    std::fflush(nullptr);
    std::_Exit(result);
}
