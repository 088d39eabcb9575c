// Window-system events as TEvents, internal to the window toolkit.
#pragma once

#include <SDL.h>

// Translates one SDL event and emits the result through EmitEventHook (none for events that
// have no counterpart, or that belong to no gadget of ours).
void EmitNativeEvent(const SDL_Event& event);
