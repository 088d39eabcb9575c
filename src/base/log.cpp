#include "base/log.h"

#include <cstdio>
#include <string>

#include "platform/io/stream.h"

void LogInit() {
    DeleteFile(kLogFileName);
    if (auto file = WriteFile(kLogFileName)) file->Close();
    LogLine("Quorvast Logfile started");
}

void LogLine(std::string_view text) {
    if (LogToConsole != 0) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (LogToFile != 0) {
        auto file = OpenFile(kLogFileName, true, true);
        if (!file) return;
        file->Seek(file->Size());
        file->WriteLine(text);
        file->Close();
    }
}
