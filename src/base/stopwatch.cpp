/*
 * Measures spans of clock time by storing a start mark and subtracting it later. The total and
 * phase marks are independent, so phases can run inside a total, but a new Start replaces the
 * running phase's mark.
 */
#include "base/stopwatch.h"

#include "base/log.h"
#include "platform/core/clock.h"

int TTime::TotalStart(const std::string& msg) {
    TotalStartTime = Millisecs();
    if (!msg.empty()) LogLine(msg);
    return 0;
}

int TTime::TotalStop(const std::string& msg) {
    TotalTime = ClockDifference(Millisecs(), TotalStartTime);
    if (!msg.empty()) LogLine(msg + " " + std::to_string(TotalTime) + "ms");
    return 0;
}

int TTime::Start(const std::string& msg) {
    StartTime = Millisecs();
    LapTime = Millisecs();
    if (!msg.empty()) LogLine(msg);
    return 0;
}

int TTime::ElapsedTime(const std::string&) {
    const int lap = ClockDifference(Millisecs(), LapTime);
    // Moves the lap mark alone; StartTime stays for Stop.
    LapTime = Millisecs();
    return lap;
}

int TTime::Stop(const std::string& msg) {
    LastTime = ClockDifference(Millisecs(), StartTime);
    if (!msg.empty()) LogLine(msg + " in " + std::to_string(LastTime) + "ms");
    return 0;
}
