#include "frame/program.h"

#include <memory>

#include "frame/flags.h"
#include "frame/frame_statistics.h"
#include "frame/locale.h"
#include "frame/log.h"
#include "frame/program_state.h"
#include "frame/screen.h"
#include "frame/stopwatch.h"
#include "platform/core/clock.h"
#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"

int StartProgram() {
    static int started = 0;
    if (started) return 0;
    started = 1;
    MainProgram();
    return 0;
}

int MainProgram() {
    static int started = 0;
    if (started) return 0;
    started = 1;

    // The platform modules.
    StartEventQueue();

    // The singletons.
    RedrawTimer = TTimer::Create(1000.0f);
    Flags = &TFlag::New();
    FrameStats = std::make_shared<TFPS>();
    Stopwatch = std::make_shared<TTime>();

    MaxFrameTime = ScreenHertz;
    FrameNow = Millisecs();
    LastFrameTime = Millisecs();
    OnOffText = {"off", "on"};

    LogInit();
    SeedRandom(42);
    Localization = std::make_shared<TLocale>();
    Localization->language = "EN";
    Localization->Load();

    StopAllTimers();
    return 0;
}
