#include "viewer_start.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "base/flags.h"
#include "base/frame_statistics.h"
#include "base/log.h"
#include "frame/frame_pass.h"
#include "frame/program.h"
#include "frame/window.h"
#include "media_copy.h"
#include "platform/core/hooks.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "platform/gui/canvas_fixture.h"
#include "platform/gui/gadget.h"
#include "platform/gui/shown_pixel.h"
#include "platform/kit/camera.h"
#include "platform/kit/render.h"
#include "scene/milkyway.h"
#include "world/camera.h"

namespace {

std::optional<MediaCopy>& Copy() {
    static std::optional<MediaCopy> copy;
    return copy;
}

FirstFrameRecord& Record() {
    static FirstFrameRecord record;
    return record;
}

StartUpRecord& StartUpRecording() {
    static StartUpRecord record;
    return record;
}

// The start-up's first picture: from here on the clock shows the start-up as taken.
TObject* FirstFlip(int, TObject* data, TObject*) {
    RemoveHook(FlipHook, FirstFlip);
    ViewerClock().Advance(kFirstFrameClock - kStartUpClock);

    StartUpRecord& record = StartUpRecording();
    record.engineWidth = TGlobal::Width;
    record.engineHeight = TGlobal::Height;
    record.engineDepth = TGlobal::Depth;
    record.engineMode = TGlobal::Mode;
    record.engineRate = TGlobal::Rate;
    record.windowWidth = MainWindow->ClientWidth();
    record.windowHeight = MainWindow->ClientHeight();
    record.camX = MainCam->X;
    record.camY = MainCam->Y;
    record.camZ = MainCam->Z;
    record.speed = MainCam->Speed;
    record.turnSpeed = MainCam->TurnSpeed;
    record.rollSpeed = MainCam->RollSpeed;
    record.pointerX = MainCam->MX;
    record.pointerY = MainCam->MY;
    record.kitX = EntityX(MainCam->cam, 1);
    record.kitY = EntityY(MainCam->cam, 1);
    record.kitZ = EntityZ(MainCam->cam, 1);
    record.rangeNear = MainCam->cam->range_near;
    record.rangeFar = MainCam->cam->range_far;
    record.underCamParent = MainCam->cam->Parent() == CamParent.get();
    record.randomState = RandomGenerator().State();
    // By the window's own id: a search by title finds other programs' windows too, and stops
    // half-way when one of them closes meanwhile.
    record.shownCentre =
        ShownPixel(XWindowId(*MainWindow), record.windowWidth / 2, record.windowHeight / 2);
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

const StartUpRecord& StartUpRecorded() {
    return StartUpRecording();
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
    for (const auto& flag : TFlag::FlagList)
        StartUpRecording().flags.emplace_back(flag->Key, flag->Value);
    StartUpRecording().backdropPitch = EntityPitch(Milkyway->Pivot, 0);
    StartUpRecording().backdropYaw = EntityYaw(Milkyway->Pivot, 0);
    StartUpRecording().backdropRoll = EntityRoll(Milkyway->Pivot, 0);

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
