// Hooks: named chains of functions that data is passed through.
//
//   AddHook(EmitEventHook, MyHandler, context, priority);
//   TObject* result = RunHooks(EmitEventHook, &event);
//
// The functions of one hook id run in descending priority, a new function after those of equal
// priority; no duplicate check. Each function's result becomes the data of the next one, so a
// function that returns nullptr hides the data from everything after it. RemoveHook removes the
// first entry with the same function and context. Hooks run on the main thread only; a function
// may add or remove hooks while it runs (the change applies from the next run).
#pragma once

#include "platform/core/object.h"

using HookFunction = TObject* (*)(int id, TObject* data, TObject* context);

// Every platform event is emitted through this hook (see event.h).
inline constexpr int EmitEventHook = 1;
// Flip runs this hook before it presents the back buffer.
inline constexpr int FlipHook = 2;

// A fresh hook id for hooks of the program's own.
int AllocHookId();

void AddHook(int id, HookFunction function, TObject* context = nullptr, int priority = 0);
void RemoveHook(int id, HookFunction function, TObject* context = nullptr);
TObject* RunHooks(int id, TObject* data);
