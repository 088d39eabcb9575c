// The application: its title, the message poll of the main loop, and its end.
//
//   AppTitle = "Quorvast";
//   while (!TerminateRequested()) {}   // every hook runs inside, on the main thread
//   EndProgram();                      // from an event handler: exit code 0
//   RuntimeError("No surface found!"); // an error nothing handles: the message, exit code -1
//
// TerminateRequested takes every pending window-system message without waiting, turns each into
// a TEvent (keys as Windows virtual-key codes, mouse buttons 1 left, 2 right, 3 middle, wheel
// notches, pointer positions in the client pixels of the canvas under it) and emits it through
// EmitEventHook; then it emits the events that timers and paint requests posted
// (DispatchPostedEvents). Terminate requests are recorded only in a polled-input mode, which this
// toolkit does not have (polled_input.h), so it reports 0; a quit request of the window system
// arrives as an AppTerminate event instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The application's title; also names the program in the toolkit's error messages.
inline std::string AppTitle;

// When the toolkit has to stop the program (no display, no OpenGL) its message goes to standard
// error and, once set, to this function too (the program's log, say) before the process ends.
void SetStopMessageSink(std::function<void(const std::string& message)> sink);

int TerminateRequested();

// Stops every timer (no thread is left behind), flushes standard output and error, then ends
// the process with exit code 0 without running static destructors.
[[noreturn]] void EndProgram();

// Ends the process on an error that nothing handles: stops every timer, prints the message and a
// line feed to standard error, then exits with code -1 (status 255), like EndProgram otherwise.
[[noreturn]] void RuntimeError(std::string_view message);
