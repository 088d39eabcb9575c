// TTime: the stopwatch that times the start-up phases, the media files and resolution changes.
//
//   Stopwatch->TotalStart("Initialize start");   // logged
//   Stopwatch->Start("");                        // a phase begins, not logged
//   Stopwatch->Stop("Created Camera");           // "Created Camera in 37ms"
//   Stopwatch->TotalStop("Initialize took");     // "Initialize took 1250ms"
//
// The state is class-level: every instance shares it. Times are whole milliseconds of Millisecs.
#pragma once

#include <memory>
#include <string>

class TTime {
  public:
    int TotalStart(const std::string& msg);
    int TotalStop(const std::string& msg);
    int Start(const std::string& msg);
    // The milliseconds since the last lap mark (Start or ElapsedTime); sets a new mark.
    int ElapsedTime(const std::string& msg);
    int Stop(const std::string& msg);

    static inline int TotalStartTime = 0;
    static inline int StartTime = 0;
    static inline int LapTime = 0;
    static inline int LastTime = 0;
    static inline int TotalTime = 0;
};

inline std::shared_ptr<TTime> Stopwatch;
