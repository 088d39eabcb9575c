// The entry of the system's code and its start-up sequence.
//
// StartProgram is called once by main (which has made the program's directory the working
// directory); it runs MainProgram, which starts the platform, creates the class-level state,
// the globals and the singletons, opens the window, loads the media, makes the first star
// system and its scene, and then polls for events until the event handler ends the process.
// A second call of either returns 0 at once.
#pragma once

int StartProgram();
int MainProgram();
// The start-up sequence alone, up to the main loop: for a benchmark that runs the frame pass
// itself. MainProgram is StartUp followed by the main loop.
void StartUp();
