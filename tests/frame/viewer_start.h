// The viewer's own start-up, run once in this process (under Xvfb) for the GL tests of the
// frame, which then drive the frame pass, the event handler and SetResolution as the main loop
// would.
//
//   class MyTest : public ViewerStarted {};   // StartUp has run before the suite
//   ViewerClock().Advance(16); FramePass();
//
// The working directory is a private copy of the built media, the log stays off the console,
// and the clock is FixedClock (a Delay moves it on): it stands at kStartUpClock until the first
// picture is flipped, then at kFirstFrameClock, so the start-up takes that second of clock and
// system 1 is drawn under the same value on every run (a G star much like the sun). The first
// frame pass, the main loop's first paint, runs right after StartUp and is recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/fixed_clock.h"

inline constexpr int kStartUpClock = 3899000;
inline constexpr int kFirstFrameClock = 3900000;

// The camera step's clock readings around the first frame pass.
struct FirstFrameRecord {
    int frameNowAfterStartUp = 0, lastFrameTimeAfterStartUp = 0;
    int dropsBefore = 0, dropsAfter = 0;
    int frameTime = 0, lastFrameTime = 0;
    float multi = 0;
};

// The start-up at its first picture (the loader screen's first frame, before it is shown) and at
// its end.
struct StartUpRecord {
    int engineWidth = 0, engineHeight = 0, engineDepth = 0, engineMode = 0, engineRate = 0;
    int windowWidth = 0, windowHeight = 0;
    unsigned long shownCentre = ~0ul;  // the window's centre as the X server shows it, 0xRRGGBB
    // MainCam: its fields, and its kit camera's place and range.
    float camX = 0, camY = 0, camZ = 0, speed = 0, turnSpeed = 0, rollSpeed = 0;
    int pointerX = 0, pointerY = 0;
    float kitX = 0, kitY = 0, kitZ = 0, rangeNear = 0, rangeFar = 0;
    bool underCamParent = false;
    std::int32_t randomState = 0;  // the generator's state
    // At the end: the backdrop pivot's angles.
    float backdropPitch = 0, backdropYaw = 0, backdropRoll = 0;
    std::vector<std::pair<std::string, int>> flags;  // FlagList at the end: keys and values
};

void StartViewerOnce();
const StartUpRecord& StartUpRecorded();
FixedClock& ViewerClock();
const FirstFrameRecord& FirstFrame();
// Quorvast.log, line by line, without the CR LF.
std::vector<std::string> ViewerLogLines();

class ViewerStarted : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { StartViewerOnce(); }
};
