#include "frame/program.h"

#include <memory>

#include "base/beat.h"
#include "base/built_in_data.h"
#include "base/flags.h"
#include "base/frame_statistics.h"
#include "base/locale.h"
#include "base/log.h"
#include "base/stopwatch.h"
#include "frame/event_handler.h"
#include "frame/frame_pass.h"
#include "frame/scene_steps.h"
#include "frame/window.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "platform/gui/application.h"
#include "platform/gui/desktop.h"
#include "platform/gui/graphics.h"
#include "platform/kit/entity.h"
#include "scene/milkyway.h"
#include "scene/overlay/hud.h"
#include "scene/overlay/info_lines.h"
#include "scene/overlay/typewriter.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/mouse.h"
#include "world/screen.h"

namespace {

void ReadDesktop() {
    DesktopWidth = GetDesktopWidth();
    DesktopHeight = GetDesktopHeight();
    DesktopCenterX = DesktopWidth / 2;
    DesktopCenterY = DesktopHeight / 2;
}

void CreateSingletons() {
    Flags = &TFlag::New();
    TFlag::ShowOrHide = [](TEntity* entity, bool shown) {
        shown ? ShowEntity(entity) : HideEntity(entity);
    };
    FrameStats = std::make_shared<TFPS>();
    InfoPanel = TInfo::New();
    Media = TMedia::NewRegistry();
    Stopwatch = std::make_shared<TTime>();
    Milkyway = std::make_shared<TMilkyway>();
}

// Both clocks start at the present time; left at 0, the first camera step would be measured from 0
// and cut as a frame drop.
void StartClock() {
    MaxFrameTime = ScreenHertz;
    FrameNow = Millisecs();
    LastFrameTime = Millisecs();
}

void CreateGlobals() {
    OnOffText = {"off", "on"};
    MilkywayPivot = CreatePivot(nullptr);
    CamParent = CreatePivot(nullptr);
    BlipChannel = std::make_shared<TChannel>();
    CreateUtilityWorkArrays();
    Mouse = std::make_shared<TMouse>();
}

void LoadLocale() {
    Localization = std::make_shared<TLocale>();
    Localization->language = "EN";
    Localization->Load();
    TSystem::LocalisedText = TLocale::Get;
}

// The catalogues, then system 1 and its star text.
void CreateFirstSystem() {
    CurrentSystem = std::make_shared<TSystem>();
    TSystem::Init();
    TSystem::SetStar(SystemIndex);
    CreateSystem(SystemIndex, 0);
    TSystem::SetStar(SystemIndex);
    BuildSystemInfoText();
}

void StartTickSources() {
    TypewriterBeat = std::make_shared<TBeat>();
    TypewriterBeat->Create(45, AdvanceTypewriter);
    FadeBeat = std::make_shared<TBeat>();
    FadeBeat->Create(6, FadeTypewriterText);
}

// Everything from here on happens in the hooks, inside the message poll.
[[noreturn]] void RunMainLoop() {
    // From here on, timer ticks and canvas paints reach AppEventHook, which runs the frame pass.
    AddHook(EmitEventHook, AppEventHook, nullptr, 0);
    // The body is empty because the condition itself polls the messages, and the hooks do their
    // work inside that call.
    while (!TerminateRequested()) {
    }
    EndProgram();
}

}  // namespace

int StartProgram() {
    static int started = 0;
    if (started) return 0;
    // Set before the call, so a nested call returns at once too.
    started = 1;
    MainProgram();
    return 0;
}

int MainProgram() {
    static int started = 0;
    if (started) return 0;
    started = 1;
    StartUp();
    RunMainLoop();
}

void StartUp() {
    RestoreData(1);
    StartEventQueue();
    CreateSceneClassState();
    // Chosen before Initialize loads the media, because a sound keeps the mixer of the driver that
    // loaded it.
    SetAudioDriver("directsound");  // without a sound device the program runs silent

    CreateAsteroidPivot();
    ReadDesktop();
    RedrawTimer = TTimer::Create(1000.0f);
    CreateSingletons();
    // Must precede Initialize, which copies MaxFrameTime into TGlobal::Rate.
    StartClock();
    CreateGlobals();
    // Added after CreateGlobals has made Mouse and before Initialize does the first flip.
    AddHook(FlipHook, MouseFlipHook, nullptr, 0);
    AppTitle = "Quorvast";
    ShareGLContexts();

    LogInit();
    // Without a display the toolkit stops the program; its reason belongs in the log too.
    SetStopMessageSink([](const std::string& message) { LogLine(message); });
    // A fixed seed, so the random sequence starts the same way in each run.
    SeedRandom(42);
    LoadLocale();
    Initialize();

    CreateFirstSystem();
    BuildStarScene();
    StartTickSources();
}
