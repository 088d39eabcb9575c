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
