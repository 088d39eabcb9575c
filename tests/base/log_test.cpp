/*
 * Checks the log's bytes in the file, its text on standard output and its behaviour when the file
 * cannot be written. Tests write through LogLine and compare what LogBytes or a captured stream
 * gives back. LogToFile and LogToConsole are global switches, so the test that changes them sets
 * them back at its end.
 */
#include "base/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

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
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the e would be read as one. The euro sign, U+20AC, leaves only its low byte AC.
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

TEST_F(Log, AnUnwritableLogIsSkippedWithOneNoteOnStandardError) {
    DeleteFile(kLogFileName);
    ASSERT_EQ(mkdir(kLogFileName, 0700), 0);  // a directory where the file should be
    const std::string kept = std::string(kLogFileName) + "/kept";
    std::ofstream(kept) << "so that the directory cannot be deleted";
    testing::internal::CaptureStderr();
    LogInit();
    LogLine("goes nowhere");  // must neither crash nor throw
    LogLine("nor does this");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "quorvast: cannot write Quorvast.log: the log goes to the console only\n");
    // The inner file has to go first, since rmdir removes only an empty directory.
    std::remove(kept.c_str());
    rmdir(kLogFileName);
    LogLine("neither does this: the file is gone");
    EXPECT_FALSE(std::ifstream(kLogFileName).good());
}

}  // namespace
