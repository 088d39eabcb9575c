#include "platform/gui/application.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/event.h"
#include "platform/core/timer.h"
#include "platform/gui/native_events.h"
#include "platform/gui/native_window.h"

int TerminateRequested() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) EmitNativeEvent(event);
    }
    DispatchPostedEvents();
    return 0;
}

void EndProgram() {
    StopAllTimers();
    std::fflush(nullptr);
    // Static destructors would run in an order nobody controls (a timer held by a global going
    // after the event queue it discards its ticks from, fonts after FreeType): the process ends
    // without them, as it does after every line of the log is already on disk.
    std::_Exit(0);
}

void RuntimeError(std::string_view message) {
    StopAllTimers();
    std::fflush(nullptr);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::_Exit(-1);
}
