// The start-up in the started viewer: the seed, the first system, the backdrop's turn, the
// timers and the tick sources, and the frame clock it leaves.
#include <cmath>

#include "frame/event_handler.h"
#include "frame/frame_pass.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "scene/overlay/typewriter.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "viewer_start.h"

namespace {

using StartUpGL = ViewerStarted;

// Between the seed and the backdrop nothing draws: the media load with the generator as the
// seed 42 left it.
TEST_F(StartUpGL, TheGeneratorIsSeededWith42BeforeTheMediaLoad) {
    TRandom seeded;
    seeded.Seed(42);
    EXPECT_EQ(StartUpRecorded().randomState, seeded.State());
}

// Under the fixed clock system 1 is drawn as a main-sequence star: the start-up does not force
// a giant.
TEST_F(StartUpGL, TheFirstSystemIsNumberOneAsDrawn) {
    ASSERT_NE(CurrentSystem, nullptr);
    EXPECT_EQ(CurrentSystem->id, 1);
    EXPECT_EQ(SystemIndex, 1);
    EXPECT_EQ(CurrentSystem->Giant, 0);
}

TEST_F(StartUpGL, TheBackdropIsTurnedToYaw205) {
    const StartUpRecord& end = StartUpRecorded();
    EXPECT_NEAR(end.backdropPitch, 0, 1e-3f);
    EXPECT_NEAR(std::remainder(end.backdropYaw - 205.0f, 360.0f), 0, 1e-3f);
    EXPECT_NEAR(end.backdropRoll, 0, 1e-3f);
}

// The redraw timer ticks every millisecond; the typewriter's beat every 45 ms and the fade's
// every 5 ms (6 asked for), each calling its own function.
TEST_F(StartUpGL, TheTimersAndTheTickSourcesRunAtTheirPeriods) {
    ASSERT_NE(RedrawTimer, nullptr);
    EXPECT_EQ(RedrawTimer->Period(), 1);
    ASSERT_NE(TypewriterBeat, nullptr);
    ASSERT_NE(FadeBeat, nullptr);
    EXPECT_EQ(TypewriterBeat->Length, 45);
    EXPECT_EQ(TypewriterBeat->Ticker->Period(), 45);
    EXPECT_EQ(FadeBeat->Length, 6);
    EXPECT_EQ(FadeBeat->Ticker->Period(), 5);
    using Callback = int (*)(TBeat&, TEvent&);
    const Callback* typing = TypewriterBeat->BeatFunction.target<Callback>();
    const Callback* fading = FadeBeat->BeatFunction.target<Callback>();
    ASSERT_NE(typing, nullptr);
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(*typing, &AdvanceTypewriter);
    EXPECT_EQ(*fading, &FadeTypewriterText);
}

// No wait is asked between two camera steps: one millisecond after the last step, the next is
// taken.
TEST_F(StartUpGL, ACameraStepOneMillisecondAfterTheLastIsTaken) {
    ViewerClock().Advance(5);
    UpdateCameraStep();
    const int last = LastFrameTime;
    ViewerClock().Advance(1);
    UpdateCameraStep();
    EXPECT_EQ(FrameTime, 1);
    EXPECT_EQ(LastFrameTime, last + 1);
}

}  // namespace
