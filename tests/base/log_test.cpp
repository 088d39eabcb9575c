#include "base/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/io/stream.h"
#include "support/log_capture.h"

namespace {

using Log = WithLog;

TEST_F(Log, TheFileIsRecreatedWithItsBanner) {
    LogLine("old line");
    LogInit();
    EXPECT_EQ(LogBytes(), "Quorvast Logfile started\r\n");
}

TEST_F(Log, EachLineEndsInCrLfAndKeepsTheLowByteOfEachCodeUnit) {
    LogLine("Grüße");
    LogLine("€ 5");
    LogLine("");
    EXPECT_EQ(LogBytes(), std::string("Quorvast Logfile started\r\nGr\xFC\xDF"
                                      "e\r\n\xAC 5\r\n\r\n"));
}

TEST_F(Log, ConsoleGetsTheLineAsWritten) {
    LogToConsole = 1;
    LogToFile = 0;
    testing::internal::CaptureStdout();
    LogLine("Initialize start");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Initialize start\n");
    LogToFile = 1;
    LogToConsole = 0;
}

TEST_F(Log, AnUnwritableLogIsSkippedWithoutAWord) {
    DeleteFile(kLogFileName);
    ASSERT_EQ(mkdir(kLogFileName, 0700), 0);  // a directory where the file should be
    LogLine("goes nowhere");                  // must neither crash nor throw
    rmdir(kLogFileName);
    LogLine("neither does this: the file is gone");
    EXPECT_FALSE(std::ifstream(kLogFileName).good());
}

}  // namespace
