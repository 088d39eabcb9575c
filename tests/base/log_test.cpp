#include "base/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The compiled-in settings, in a fresh run of this program (the death test's own): every line
// goes to standard output and to the file.
void LogWithTheCompiledInSettings() {
    TempDir dir;
    std::filesystem::current_path(dir.Path());
    testing::internal::CaptureStdout();
    LogInit();
    LogLine("Flag FPS switched to 0");
    const std::string console = testing::internal::GetCapturedStdout();
    std::ifstream in(kLogFileName, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    const bool both = console == "Quorvast Logfile started\nFlag FPS switched to 0\n" &&
                      file == "Quorvast Logfile started\r\nFlag FPS switched to 0\r\n";
    std::fprintf(stderr, "%s\n", both ? "console and file" : console.c_str());
    std::fflush(stderr);
    std::_Exit(both ? 0 : 1);
}

TEST(LogDeathTest, ByDefaultEveryLineGoesToTheConsoleAndTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir outer;  // the child's folder lands inside and goes with it
    EXPECT_EXIT(LogWithTheCompiledInSettings(), testing::ExitedWithCode(0), "console and file");
}

}  // namespace
