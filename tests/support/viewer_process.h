// The built viewer, started as a user would start it, under the X server of the test run.
//
//   ViewerDir dir;                          // a private copy of the built bin/ in a temp folder
//   dir.Remove("textures/star/starglow1.png");
//   ViewerProcess viewer(dir.Path());
//   ViewerProcess quiet(dir.Path(), {"SDL_AUDIODRIVER=disk"});   // with more environment
//   ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", 20s));
//   viewer.Key("KP_Subtract");             // through xdotool, to the viewer's window
//   EXPECT_EQ(viewer.WaitForExit(10s), 0);
//
// The program writes its log and screenshots beside itself, so every test runs its own copy.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // The process's resident memory in kB, 0 when it is not running.
    long ResidentKb() const;

    // The X window of the viewer (found by its title), 0 while there is none.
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

  private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a shell command, returns its standard output.
std::string RunCommand(const std::string& command);
