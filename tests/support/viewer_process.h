// The built viewer, started as a user would start it, under the X server of the test run.
//
//   ViewerDir dir;                          // a private copy of the built bin/ in a temp folder
//   dir.Remove("textures/star/starglow1.png");
//   ViewerProcess viewer(dir.Path());
//   ViewerProcess quiet(dir.Path(), {"SDL_AUDIODRIVER=disk"});   // with more environment
//   ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", kStartPatience));
//   viewer.Key("F1");                      // through xdotool, to the viewer's window
//   const auto shot = viewer.Screenshot(); // the keypad minus key, the new PNG once written
//   EXPECT_EQ(viewer.WaitForExit(), 0);
//
// The program writes its log and screenshots beside itself, so every test runs its own copy.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// How long a test waits for the viewer's start, and for what it waits for after that: long
// enough for a machine busy with other programs and for the sanitizer build, and no cost when
// the viewer answers at once (every wait ends when its condition holds).
inline constexpr std::chrono::seconds kStartPatience{180};
inline constexpr std::chrono::seconds kPatience{60};

// Polls the condition until it holds (true) or the time is up (false).
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = kPatience);

// Where the build put the viewer and its media.
std::filesystem::path BuiltViewerDir();

class ViewerDir {
  public:
    ViewerDir();
    ~ViewerDir();
    ViewerDir(const ViewerDir&) = delete;
    ViewerDir& operator=(const ViewerDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Remove(const std::string& relative);
    // Files in the directory whose names end in the suffix, sorted.
    std::vector<std::filesystem::path> Files(const std::string& suffix) const;

  private:
    std::filesystem::path path_;
};

class ViewerProcess {
  public:
    // environment: "NAME=value" entries set for the viewer on top of the test's own.
    explicit ViewerProcess(const std::filesystem::path& dir,
                           const std::vector<std::string>& environment = {});
    ~ViewerProcess();
    ViewerProcess(const ViewerProcess&) = delete;
    ViewerProcess& operator=(const ViewerProcess&) = delete;

    std::string Log() const;
    std::vector<std::string> LogLines() const;
    // Waits until a log line contains the text.
    bool WaitForLog(const std::string& text, std::chrono::milliseconds timeout) const;
    // Waits until the text has appeared in count log lines.
    bool WaitForLogCount(const std::string& text, int count,
                         std::chrono::milliseconds timeout) const;
    bool Running();
    // The exit code, or nullopt when the process did not end in time (it is then killed).
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kPatience);
    // The process's resident memory in kB, 0 when it is not running.
    long ResidentKb() const;

    // The X window of the viewer (its process's window of the viewer's title), 0 while there is
    // none.
    unsigned long Window() const;
    // xdotool input to the viewer's window: key names are X keysyms ("space", "F1", "KP_Subtract").
    void Key(const std::string& keysym) const;
    void KeyDown(const std::string& keysym) const;
    void KeyUp(const std::string& keysym) const;
    void Click(int button) const;
    void MoveMouse(int x, int y) const;
    // The window's position and size on the screen, from the window system.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry WindowGeometry() const;
    // A screenshot through the keypad minus key: the new PNG in the viewer's directory once it
    // is written (the viewer renames it into place when complete), empty when none came.
    std::filesystem::path Screenshot() const;

  private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a shell command, returns its standard output.
std::string RunCommand(const std::string& command);
