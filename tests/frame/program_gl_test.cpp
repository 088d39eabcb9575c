// The start-up's once-guards, in a child process that runs the viewer's real start-up: once
// the main loop polls, a second StartProgram or MainProgram returns 0 and changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "base/flags.h"
#include "base/log.h"
#include "frame/event_handler.h"
#include "frame/frame_pass.h"
#include "frame/program.h"
#include "frame/window.h"
#include "media_copy.h"
#include "platform/core/clock.h"
#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "platform/core/random.h"
#include "platform/gui/application.h"
#include "scene/overlay/typewriter.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "world/camera.h"
#include "world/media.h"

namespace {

// What a second start-up would replace or reset.
struct Started {
    std::string log;
    const void *window, *canvas, *camera, *media, *system, *typewriter, *fade, *redraw;
    std::size_t flags;
    int systemIndex, randomState, lastFrameTime;
    bool operator==(const Started&) const = default;
};

Started Now() {
    std::ifstream in(kLogFileName, std::ios::binary);
    return {{std::istreambuf_iterator<char>(in), {}},
            MainWindow.get(),
            Canvas.get(),
            MainCam.get(),
            Media.get(),
            CurrentSystem.get(),
            TypewriterBeat.get(),
            FadeBeat.get(),
            RedrawTimer.get(),
            TFlag::FlagList.size(),
            SystemIndex,
            RandomGenerator().State(),
            LastFrameTime};
}

// Runs ahead of the event handler on every event; acts on the first one of the main loop, which
// the start-up's last step, the tick sources, precedes.
TObject* CallAgainInTheMainLoop(int, TObject* data, TObject*) {
    if (!FadeBeat) return data;
    static bool calling = false;
    if (calling) {
        std::fprintf(stderr, "a second call started the program again\n");
        std::_Exit(2);
    }
    calling = true;
    const Started before = Now();
    const int start = StartProgram();
    const int main = MainProgram();
    const bool unchanged = Now() == before;
    std::fprintf(stderr, "StartProgram %d, MainProgram %d, %s\n", start, main,
                 unchanged ? "nothing changed" : "the state changed");
    if (start != 0 || main != 0 || !unchanged) std::_Exit(1);
    EndProgram();
}

// Runs ahead of the event handler and the tick sources on every event of the main loop: once
// the loop has painted a few frames and the typewriter's beat has typed a few characters, the
// loop keeps polling and every hook gets its events.
TObject* WatchTheMainLoop(int, TObject* data, TObject*) {
    if (!FadeBeat) return data;
    static int paints = 0;
    static const int since = Millisecs();
    // The start-up's events went to the event queue; from now on the handler passes it none.
    static const bool drained = [] {
        while (PollEvent()) {
        }
        return true;
    }();
    (void)drained;
    if (const auto* event = dynamic_cast<TEvent*>(data); event && event->id == EVENT_GADGETPAINT)
        ++paints;
    if (paints >= 3 && TypedChars >= 3) {
        const bool queued = PollEvent().has_value();
        std::fprintf(stderr, "the main loop painted and the beats typed%s\n",
                     queued ? ", but the event queue received events" : "");
        if (queued) std::_Exit(1);
        EndProgram();
    }
    if (ClockDifference(Millisecs(), since) > 20000) {
        std::fprintf(stderr, "after 20 s: %d frames, %d characters\n", paints, TypedChars);
        std::_Exit(1);
    }
    return data;
}

TEST(MainLoop, PollsUntilTheHandlerEndsItWithTheBeatsAheadOfTheHandler) {
    MediaCopy media;
    EXPECT_EXIT(
        {
            alarm(60);
            LogToConsole = 0;
            AddHook(EmitEventHook, WatchTheMainLoop, nullptr, 1);
            StartProgram();
        },
        testing::ExitedWithCode(0), "the main loop painted and the beats typed");
}

TEST(OnceGuards, ASecondCallReturns0AndDoesNothing) {
    MediaCopy media;
    EXPECT_EXIT(
        {
            alarm(60);  // in case a second start-up never polls
            LogToConsole = 0;
            AddHook(EmitEventHook, CallAgainInTheMainLoop, nullptr, 1);
            StartProgram();
        },
        testing::ExitedWithCode(0), "StartProgram 0, MainProgram 0, nothing changed");
}

}  // namespace
