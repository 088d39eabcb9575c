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
    std::exit(0);
}
