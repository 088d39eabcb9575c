#include "platform/gui/native_window.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/timer.h"
#include "platform/gui/application.h"

namespace {

constexpr const char* kGadgetKey = "quorvast.gadget";

}  // namespace

TNativeWindow::~TNativeWindow() {
    SDL_DestroyWindow(window);
}

bool StartVideo() {
    static const bool started = [] {
        // A click that focuses the window is a click all the same.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // Without a display SDL falls back on drivers that show nothing; only a driver asked for
        // by name counts then.
        const std::string driver = SDL_GetCurrentVideoDriver();
        const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
        if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("no display (DISPLAY is not set, or no X server answers)");
            return false;
        }
        return true;
    }();
    return started;
}

namespace {

std::function<void(const std::string&)>& StopMessageSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

void SetStopMessageSink(std::function<void(const std::string& message)> sink) {
    StopMessageSink() = std::move(sink);
}

void StopWithoutWindow(const std::string& what) {
    const std::string program = AppTitle.empty() ? "quorvast" : AppTitle;
    const std::string message = program + ": " + what + ": " + SDL_GetError();
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (const auto& sink = StopMessageSink()) sink(message);
    StopAllTimers();
    std::_Exit(1);  // without static destructors, as EndProgram does
}

void SetContextAttributes(bool shareWithCurrent) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The kit draws the backdrop only beside a star that fills the view.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, shareWithCurrent ? 1 : 0);
}

unsigned long X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

void AttachWindowGadget(SDL_Window* window, TGadget* gadget) {
    SDL_SetWindowData(window, kGadgetKey, gadget);
}

TGadget* WindowGadget(std::uint32_t windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window ? static_cast<TGadget*>(SDL_GetWindowData(window, kGadgetKey)) : nullptr;
}
