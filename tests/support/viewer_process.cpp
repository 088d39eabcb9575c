#include "support/viewer_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

fs::path BuiltViewerDir() {
    return QUORVAST_VIEWER_DIR;
}

std::string RunCommand(const std::string& command) {
    std::string output;
    // Returns an empty string when the shell cannot be started, and drops the command's exit
    // status, so callers judge by the output alone.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        std::size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

ViewerDir::ViewerDir() {
    std::string pattern = (fs::temp_directory_path() / "quorvast-viewer-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    // A copy of the program (it finds its media beside its own real path) and of its media.
    fs::copy(BuiltViewerDir(), path_,
             fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    fs::remove_all(path_ / "bench");
    // A log copied from the build folder would let WaitForLog succeed on lines of an earlier run.
    // A missing file is no error here.
    fs::remove(path_ / "Quorvast.log");
}

ViewerDir::~ViewerDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ViewerDir::Remove(const std::string& relative) {
    fs::remove(path_ / relative);
}

std::vector<fs::path> ViewerDir::Files(const std::string& suffix) const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path_)) {
        const std::string name = entry.path().filename().string();
        // The length is compared first, as the unsigned subtraction would wrap for a name shorter
        // than the suffix.
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

ViewerProcess::ViewerProcess(const fs::path& dir, const std::vector<std::string>& environment)
    : dir_(dir) {
    // Started from elsewhere on purpose: the program must find its own directory. An empty
    // folder of the test's own, so that a viewer that stays where it was started finds nothing
    // and leaves what it writes with the test's files.
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    pid_ = fork();
    if (pid_ == 0) {
        for (const std::string& entry : environment) {
            const auto eq = entry.find('=');
            if (eq != std::string::npos)
                setenv(entry.substr(0, eq).c_str(), entry.c_str() + eq + 1, 1);
        }
        if (chdir(elsewhere.c_str()) != 0) _exit(126);
        const std::string program = (dir / "quorvast").string();
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

ViewerProcess::~ViewerProcess() {
    // A child already waited for is left alone, since its process id may have been given to
    // another process.
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string ViewerProcess::Log() const {
    // Read whole on each call. While the viewer has not made the file yet the result is empty, so
    // the polling below just tries again.
    std::ifstream in(dir_ / "Quorvast.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> ViewerProcess::LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool ViewerProcess::WaitForLog(const std::string& text, std::chrono::milliseconds timeout) const {
    return WaitForLogCount(text, 1, timeout);
}

bool ViewerProcess::WaitForLogCount(const std::string& text, int count,
                                    std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Looks at least once, even with a timeout of 0. It counts lines from the start of the log, so
    // a line with the text twice counts once, and waiting for a second appearance takes a count of
    // 2.
    do {
        int found = 0;
        for (const auto& line : LogLines())
            if (line.find(text) != std::string::npos) ++found;
        if (found >= count) return true;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool ViewerProcess::Running() {
    if (exitCode_) return false;
    int status = 0;
    // WNOHANG returns 0 while the child runs. Once it has ended the status can be fetched only
    // once, so it is stored; death by signal 9 becomes 128 + 9 = 137.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> ViewerProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            // This call returns nullopt, but a later one finds the process ended and returns the
            // -1.
            exitCode_ = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(20ms);
    }
    return exitCode_;
}

long ViewerProcess::ResidentKb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // The number starts after the six characters of "VmRSS:"; atol skips the blanks and stops
    // before "kB". An ended process has no such line and gives 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

unsigned long ViewerProcess::Window() const {
    // Both conditions (xdotool's default is either). A search can also stop half-way when
    // another program's window goes while it is read: then once more.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string out = RunCommand("xdotool search --all --pid " + std::to_string(pid_) +
                                           " --name '^Quorvast$' 2>/dev/null | head -n 1");
        if (const unsigned long id = std::strtoul(out.c_str(), nullptr, 10)) return id;
    }
    return 0;
}

namespace {

void Xdotool(unsigned long window, const std::string& arguments) {
    const std::string id = std::to_string(window);
    // The window is activated first, and --sync waits for that, because xdotool sends keys and
    // clicks to whatever has the focus or the pointer.
    RunCommand("xdotool windowactivate --sync " + id + " >/dev/null 2>&1; xdotool " + arguments +
               " >/dev/null 2>&1");
}

}  // namespace

void ViewerProcess::Key(const std::string& keysym) const {
    Xdotool(Window(), "key " + keysym);
}
void ViewerProcess::KeyDown(const std::string& keysym) const {
    Xdotool(Window(), "keydown " + keysym);
}
void ViewerProcess::KeyUp(const std::string& keysym) const {
    Xdotool(Window(), "keyup " + keysym);
}
void ViewerProcess::Click(int button) const {
    Xdotool(Window(), "click " + std::to_string(button));
}
void ViewerProcess::MoveMouse(int x, int y) const {
    Xdotool(Window(), "mousemove --window " + std::to_string(Window()) + " " + std::to_string(x) +
                          " " + std::to_string(y));
}

ViewerProcess::Geometry ViewerProcess::WindowGeometry() const {
    Geometry g;
    const std::string out =
        RunCommand("xdotool getwindowgeometry --shell " + std::to_string(Window()));
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        // The output has lines such as WIDTH=1920. Other names are ignored, and without a window
        // all fields stay 0.
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            g.x = value;
        else if (key == "Y")
            g.y = value;
        else if (key == "WIDTH")
            g.width = value;
        else if (key == "HEIGHT")
            g.height = value;
    }
    return g;
}

fs::path ViewerProcess::Screenshot() const {
    const auto pngs = [this] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<fs::path> before = pngs();
    Key("KP_Subtract");
    fs::path shot;
    Eventually([&] {
        for (const fs::path& file : pngs())
            if (!std::binary_search(before.begin(), before.end(), file)) shot = file;
        return !shot.empty();
    });
    return shot;
}
