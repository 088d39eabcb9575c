// The whole viewer in one process: the real start-up, then the frame pass run by this program
// with timers around it. Prints, at 1024x768 and 1920x1080, the frame time of the start view,
// of the camera close to the star, of wireframe and of the info panel, each beside the empty
// frame (clear and flip) measured in the same run, and beside the same frame with the kit's
// triangle cull off (what every frame cost before it); how many pixels the cull changes (none
// is the goal); where a frame's time goes; the start-up to the first frame, in a fresh process;
// the system switch by mouse button and by Space; and the resident size after the start and
// after 1,000 switches. Figures, not a test.
//
//   xvfb-run -a -s '-screen 0 1920x1080x24' build/bin/bench/frame_bench [--parts]
//   ... frame_bench --shots DIR    // PNG screenshots of fixed scenes instead of the figures
//
// --parts adds the frame time without each part of the scene in turn. It runs in a private
// copy of the viewer's media (the viewer's own log stays untouched). The first system is
// drawn under a fixed clock, so every run shows the same star; afterwards the clock runs on
// from there. With --shots the clock stays fixed, the flares keep their first frame and the
// star text is typed out at once: the pictures are the same on every run.
#include <GL/glew.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/flags.h"
#include "frame/event_handler.h"
#include "frame/frame_pass.h"
#include "frame/program.h"
#include "frame/window.h"
#include "platform/core/clock.h"
#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/application.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/kit/entity.h"
#include "platform/kit/render.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "scene/overlay/typewriter.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "world/camera.h"
#include "world/screen.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The clock value under which system 1 is drawn: a G6 main-sequence star, much like the sun.
constexpr int kStartClock = 3900000;
constexpr int kFrames = 300;
constexpr int kWarmUp = 30;
constexpr int kSwitches = 1000;
constexpr int kSpacePresses = 40;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double median = 0, p90 = 0, max = 0;
};

Figures Summary(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
    };
    return {at(0.5), at(0.9), values.back()};
}

double ResidentMB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576;
}

// The viewer's media in a fresh directory that becomes the working directory.
fs::path EnterViewerCopy() {
    std::error_code error;
    const fs::path programDir =
        fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
    const fs::path copy =
        fs::temp_directory_path() / ("quorvast-bench-" + std::to_string(getpid()));
    fs::create_directories(copy);
    for (const char* item : {"textures", "font", "sound", "models", "locale.db"})
        if (fs::exists(programDir / item))
            fs::copy(programDir / item, copy / item, fs::copy_options::recursive);
    fs::current_path(copy);
    return copy;
}

// What the main loop does between frames: the window's messages and the ticks (the typewriter
// types). Of the events that no hook took only a request to end counts (an interrupt).
void Pump() {
    TerminateRequested();
    while (const auto event = PollEvent())
        if (event->id == EVENT_APPTERMINATE || event->id == EVENT_WINDOWCLOSE) EndProgram();
}

void EmptyFrame() {
    SetGraphics(Canvas->CanvasGraphics());
    Cls();
    Flip(0);
}

std::vector<double> FrameTimes(int frames, const std::function<void()>& frame) {
    for (int i = 0; i < kWarmUp; ++i) Pump(), frame();
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        Pump();
        const auto start = Clock::now();
        frame();
        times.push_back(Ms(Clock::now() - start));
    }
    return times;
}

// ---- camera views ----

struct Pose {
    float x, y, z, pitch, yaw, roll;
};

Pose StartPose;

void PlaceCamera(float x, float y, float z) {
    PositionEntity(MainCam->cam, x, y, z, 0);
    PointEntity(MainCam->cam, StarBody, 0);
    MainCam->Pitch = EntityPitch(MainCam->cam, 0);
    MainCam->Yaw = EntityYaw(MainCam->cam, 0);
    MainCam->Roll = EntityRoll(MainCam->cam, 0);
    MainCam->GetCameraPosition(0);
}

void StartView() {
    PlaceCamera(StartPose.x, StartPose.y, StartPose.z);
}

// On the line of the start view, 1.2 star radii from the centre: the star fills the screen.
void CloseView() {
    const float length = std::sqrt(StartPose.x * StartPose.x + StartPose.y * StartPose.y +
                                   StartPose.z * StartPose.z);
    const float f = 1.2f * StarRadius / length;
    PlaceCamera(StartPose.x * f, StartPose.y * f, StartPose.z * f);
}

void SetFlag(const char* key, int value) {
    if (TFlag::Get(key) != value) Flags->Set(key, value);
}

struct View {
    const char* name;
    void (*place)();
    int wireframe;
    int panel;
};

constexpr View kViews[] = {
    {"start view", StartView, 0, 0},
    {"close to the star", CloseView, 0, 0},
    {"wireframe", StartView, 1, 0},
    {"info panel on", StartView, 0, 1},
};

void Show(const View& view) {
    view.place();
    SetFlag("WIREFRAME", view.wireframe);
    SetFlag("GUI", view.panel);
}

// ---- where a frame's time goes ----

constexpr const char* kStepNames[] = {"clear",       "camera, flags", "star detail + flares",
                                      "RenderWorld", "orbit rings",   "statistics + HUD",
                                      "flip"};
constexpr int kSteps = 7;

Clock::time_point stepStart;
std::shared_ptr<TPixmap> TakenShot;
std::vector<double> stepTimes[kSteps];

// Each step's work finished by the renderer before its time is taken.
void TimeStep(FrameStep step) {
    glFinish();
    const auto now = Clock::now();
    stepTimes[static_cast<int>(step)].push_back(Ms(now - stepStart));
    stepStart = now;
}

void Breakdown(int width, int height) {
    for (auto& times : stepTimes) times.clear();
    std::vector<double> flareSteps, plainSteps;
    FrameStepTimer = TimeStep;
    for (int i = 0; i < kFrames; ++i) {
        Pump();
        const int flareTime = FlareUpdateTime;
        glFinish();
        stepStart = Clock::now();
        FramePass();
        const double detail = stepTimes[static_cast<int>(FrameStep::StarDetail)].back();
        (FlareUpdateTime != flareTime ? flareSteps : plainSteps).push_back(detail);
    }
    FrameStepTimer = nullptr;
    double total = 0;
    for (auto& times : stepTimes) total += Summary(times).median;
    std::printf(
        "  where the time goes at %dx%d, start view (median ms, glFinish after each step):\n",
        width, height);
    for (int s = 0; s < kSteps; ++s) {
        const Figures f = Summary(stepTimes[s]);
        std::printf("    %-22s %7.2f  (p90 %6.2f)  %4.1f %%\n", kStepNames[s], f.median, f.p90,
                    100 * f.median / total);
    }
    std::printf("    %-22s %7.2f\n", "sum of medians", total);
    std::printf("    star detail with a flare update %.2f ms (%zu frames), without %.2f ms (%zu)\n",
                Summary(flareSteps).median, flareSteps.size(), Summary(plainSteps).median,
                plainSteps.size());
}

// The frame drawn with the cull off and on, under a still clock, compared pixel by pixel.
long PixelsTheCullChanges() {
    const auto grab = [] {
        std::shared_ptr<TPixmap> shot;
        FrameStepTimer = [](FrameStep step) {
            if (step == FrameStep::HUD) TakenShot = GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
        };
        FramePass();
        FrameStepTimer = nullptr;
        shot.swap(TakenShot);
        return shot;
    };
    const int now = Millisecs();
    SetMillisecsSource([now] { return now; });
    FramePass();  // the flare update due falls in this frame, before the two compared
    CullHiddenTriangles(0);
    const auto whole = grab();
    CullHiddenTriangles(1);
    const auto culled = grab();
    SetMillisecsSource(
        [now, base = Clock::now()] { return now + static_cast<int>(Ms(Clock::now() - base)); });
    if (!whole || !culled) return -1;
    long differing = 0;
    for (int y = 0; y < whole->Height(); ++y)
        for (int x = 0; x < whole->Width(); ++x)
            differing += whole->ReadPixel(x, y) != culled->ReadPixel(x, y);
    return differing;
}

void FrameFigures(int width, int height) {
    SetResolution(width, height, 32, 1);
    std::printf("\n%dx%d (%d frames each, vsync off; before = the kit's triangle cull off)\n",
                width, height, kFrames);
    std::printf("  %-18s %8s %8s %8s %8s %7s %7s %8s %7s\n", "", "median", "p90", "empty",
                "empty90", "ratio", "fps", "before", "pixels");
    for (const View& view : kViews) {
        Show(view);
        const Figures empty = Summary(FrameTimes(kFrames, EmptyFrame));
        const Figures full = Summary(FrameTimes(kFrames, [] { FramePass(); }));
        CullHiddenTriangles(0);
        const Figures before = Summary(FrameTimes(kFrames / 2, [] { FramePass(); }));
        CullHiddenTriangles(1);
        const long differing = PixelsTheCullChanges();
        std::printf("  %-18s %5.1f ms %5.1f ms %5.1f ms %5.1f ms %6.2fx %7.1f %5.1f ms %7ld\n",
                    view.name, full.median, full.p90, empty.median, empty.p90,
                    full.median / empty.median, 1000 / full.median, before.median, differing);
        std::fflush(stdout);
    }
    Show(kViews[0]);
    Breakdown(width, height);
    std::fflush(stdout);
}

// ---- what each part of the scene costs ----

struct Part {
    const char* name;
    std::vector<const char*> flags;
    std::vector<TEntity*> entities;
};

void SetShown(const Part& part, bool shown) {
    for (const char* flag : part.flags) SetFlag(flag, shown ? 1 : 0);
    for (TEntity* entity : part.entities) shown ? ShowEntity(entity) : HideEntity(entity);
}

void PartFigures(int width, int height, const View& view) {
    SetResolution(width, height, 32, 1);
    Show(view);
    const std::vector<Part> parts = {
        {"nothing", {}, {}},
        {"panorama band", {"MILKYWAY_PANORAMA"}, {}},
        {"star band", {"MILKYWAY_STARDETAIL"}, {}},
        {"detail band", {"MILKYWAY_DETAIL"}, {}},
        {"background stars", {"MILKYWAY_FIXSTARS"}, {}},
        {"whole backdrop", {"MILKYWAY"}, {}},
        {"star body", {}, {StarBody.get()}},
        {"corona rings", {}, {CoronaRing1.get(), CoronaRing2.get(), CoronaRing3.get()}},
        {"glow sprites", {}, {StarGlow1.get(), StarGlow2.get(), StarAtmo.get()}},
        {"flat flares", {}, {FlareMesh1.get()}},
        {"radial flares", {}, {FlareMesh2.get()}},
        {"orbit rings", {"ORBITS"}, {}},
        {"star text, fps", {"TEST", "FPS"}, {}},
    };
    std::printf("\n  without each part, %dx%d, %s (median of 100 frames):\n", width, height,
                view.name);
    double whole = 0;
    for (const Part& part : parts) {
        SetShown(part, false);
        const double ms = Summary(FrameTimes(100, [] { FramePass(); })).median;
        SetShown(part, true);
        if (whole == 0) whole = ms;
        std::printf("    %-20s %7.2f ms  (saves %6.2f)\n", part.name, ms, whole - ms);
        std::fflush(stdout);
    }
}

// ---- system switches ----

void Emit(int id, int data) {
    TEvent event;
    event.id = id;
    event.data = data;
    AppEventHook(EmitEventHook, &event, nullptr);
}

void SwitchFigures() {
    SetResolution(1920, 1080, 32, 1);
    Show(kViews[0]);
    std::vector<double> presses, frames;
    const double residentBefore = ResidentMB();
    for (int i = 0; i < kSwitches; ++i) {
        Pump();
        const auto start = Clock::now();
        Emit(EVENT_MOUSEDOWN, 1);
        const auto switched = Clock::now();
        FramePass();
        presses.push_back(Ms(switched - start));
        frames.push_back(Ms(Clock::now() - switched));
    }
    const Figures p = Summary(presses), f = Summary(frames);
    std::printf("\nsystem switch, left mouse button, %d presses (each followed by a frame)\n",
                kSwitches);
    std::printf("  switch:            median %7.2f ms  p90 %7.2f ms  max %7.2f ms\n", p.median,
                p.p90, p.max);
    std::printf("  the frame after:   median %7.2f ms  p90 %7.2f ms  max %7.2f ms\n", f.median,
                f.p90, f.max);
    const double residentAfter = ResidentMB();
    std::printf("  resident size before the switches %.1f MB, after %.1f MB: %+.1f MB\n",
                residentBefore, residentAfter, residentAfter - residentBefore);
    std::fflush(stdout);

    std::vector<double> spaces, candidates;
    for (int i = 0; i < kSpacePresses; ++i) {
        Pump();
        const int before = SystemIndex;
        const auto start = Clock::now();
        Emit(EVENT_KEYDOWN, 0x20);
        spaces.push_back(Ms(Clock::now() - start));
        candidates.push_back(SystemIndex - before);
        FramePass();
    }
    const Figures s = Summary(spaces), c = Summary(candidates);
    std::printf("Space (next large system), %d presses\n", kSpacePresses);
    std::printf("  time:              median %7.1f ms  p90 %7.1f ms  max %7.1f ms\n", s.median,
                s.p90, s.max);
    std::printf("  candidates drawn:  median %7.0f     p90 %7.0f     max %7.0f\n", c.median, c.p90,
                c.max);
}

// ---- screenshots of fixed scenes ----

void Shots(const fs::path& dir) {
    // The whole star text at once, as the typewriter leaves it.
    std::string typed;
    do {
        typed = TypedText;
        TypeNextCharacter();
    } while (typed != TypedText);
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1024, 768}, Size{1920, 1080}})
        for (const View& view : kViews) {
            SetResolution(size.width, size.height, 32, 1);
            Show(view);
            for (int i = 0; i < 3; ++i) FramePass();
            std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) +
                               "-" + view.name + ".png";
            std::replace(name.begin(), name.end(), ' ', '-');
            // The flip leaves the back buffer undefined: draw once more and grab before it.
            FrameStepTimer = [](FrameStep step) {
                if (step == FrameStep::HUD)
                    SavePixmapPNG(GrabPixmap(0, 0, ScreenWidth, ScreenHeight), "shot.png", 5);
            };
            FramePass();
            FrameStepTimer = nullptr;
            fs::rename("shot.png", dir / name);
            std::printf("%s\n", (dir / name).c_str());
        }
}

// The real start-up in a fresh process (this program with --startup): from the start of the
// process to the end of the first frame pass, with the phases the log reports on the way.
void StartUpFigures() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const auto start = Clock::now();
    const std::string command = "'" + self.string() + "' --startup";
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) return;
    std::printf("\nstart-up in a fresh process, as its log reports it:\n");
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
        const std::string text(line);
        if (text.rfind("first frame", 0) == 0) {
            std::printf("  from process start to the end of the first frame: %.0f ms\n",
                        Ms(Clock::now() - start));
        } else if (text.find(" in ") != std::string::npos ||
                   text.find("took") != std::string::npos) {
            std::printf("  %s", line);
        }
    }
    pclose(child);
}

std::string CpuName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    const bool shots = argc == 3 && mode == "--shots";
    const fs::path shotDir = shots ? fs::absolute(argv[2]) : fs::path();
    const fs::path copy = EnterViewerCopy();
    const auto cleanUp = [&copy] {
        std::fflush(stdout);
        std::error_code error;
        fs::remove_all(copy, error);
    };

    if (mode == "--startup") {  // the viewer's own clock: its log tells the phases
        StartUp();
        FramePass();
        std::printf("first frame\n");
        cleanUp();
        EndProgram();
    }

    const auto processStart = Clock::now();
    SetMillisecsSource([] { return kStartClock; });
    StartUp();
    if (!shots) {
        const auto base = Clock::now();
        SetMillisecsSource(
            [base] { return kStartClock + static_cast<int>(Ms(Clock::now() - base)); });
    }
    MainCam->GetCameraPosition(0);
    StartPose = {MainCam->X, MainCam->Y, MainCam->Z, 0, 0, 0};

    if (shots) {
        fs::create_directories(shotDir);
        Shots(shotDir);
        cleanUp();
        EndProgram();
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("renderer: %s; %u hardware threads; LP_NUM_THREADS %s\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                std::thread::hardware_concurrency(), threads ? threads : "unset");
    std::printf("cpu: %s\n", CpuName().c_str());
    std::printf("system 1: %s, display radius %.3f\n", CurrentSystem->SpectralClass.c_str(),
                StarRadius);
    std::printf("start-up in this process (fixed clock, media from the page cache): %.0f ms\n",
                Ms(Clock::now() - processStart));
    std::printf("resident size after the start: %.1f MB\n", ResidentMB());
    FrameFigures(1024, 768);
    FrameFigures(1920, 1080);
    if (mode == "--parts") {
        PartFigures(1024, 768, kViews[0]);
        PartFigures(1024, 768, kViews[1]);
    }
    SwitchFigures();
    StartUpFigures();
    cleanUp();
    EndProgram();
}
