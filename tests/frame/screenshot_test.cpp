/*
 * Saves a small pixmap as a PNG and loads it back, then blocks a second name to check that a
 * failed save returns false and logs one line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "frame/window.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "support/log_capture.h"

namespace {

using Screenshot = WithLog;

TEST_F(Screenshot, AFileThatCannotBeWrittenLogsAnErrorLine) {
    const auto pixmap = TPixmap::Create(4, 3, PF_RGB888);
    ASSERT_TRUE(pixmap);
    // The colour exceeds the largest int, so the cast is explicit; it keeps the same 32 bits.
    pixmap->ClearPixels(static_cast<int>(0xFF336699u));
    EXPECT_TRUE(SaveScreenshotFile(*pixmap, "1234.png"));
    const auto saved = LoadPixmap("1234.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 4);
    EXPECT_TRUE(LoggedLines().empty()) << "a screenshot that is saved is not logged";

    ASSERT_EQ(mkdir("5678.png", 0700), 0);  // a directory in the file's way
    EXPECT_FALSE(SaveScreenshotFile(*pixmap, "5678.png"));
    // Compares the whole log, which was still empty after the successful save.
    EXPECT_EQ(LoggedLines(), std::vector<std::string>{"ERROR saving file: 5678.png"});
    EXPECT_TRUE(std::filesystem::is_directory("5678.png"));
}

}  // namespace
