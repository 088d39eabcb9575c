// The log: every line goes to the console and to Quorvast.log in the working directory.
//
//   LogInit();                 // once at start: the file is recreated with its banner
//   LogLine("Media loaded");   // console, then the file
//
// The file is opened, appended to and closed for every line, so each line is complete on disk
// when LogLine returns. Each 16-bit code unit of the text is written as its low byte, and every
// line ends in CR LF. A log file that cannot be created or written is skipped, with one note on
// standard error in the whole run: logging never changes the program's course.
#pragma once

#include <string_view>

inline constexpr const char* kLogFileName = "Quorvast.log";

// Compiled-in settings, never changed at run time.
inline int LogToConsole = 1;
inline int LogToFile = 1;

void LogInit();
void LogLine(std::string_view text);
