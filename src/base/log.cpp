#include "base/log.h"

#include <cstdio>
#include <string>

#include "platform/io/stream.h"

namespace {

// Said once a run: a log that cannot be written would otherwise go missing in silence, or an
// older run's log would pass for this one's.
void ReportUnwritableLog() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "quorvast: cannot write %s: the log goes to the console only\n",
                 kLogFileName);
    std::fflush(stderr);
}

}  // namespace

void LogInit() {
    DeleteFile(kLogFileName);
    auto file = WriteFile(kLogFileName);
    if (!file || !file->Close()) ReportUnwritableLog();
    LogLine("Quorvast Logfile started");
}

void LogLine(std::string_view text) {
    if (LogToConsole != 0) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (LogToFile == 0) return;
    bool written = false;
    if (auto file = OpenFile(kLogFileName, true, true)) {
        file->Seek(file->Size());
        file->WriteLine(text);
        written = file->Close();
    }
    if (!written) ReportUnwritableLog();
}
