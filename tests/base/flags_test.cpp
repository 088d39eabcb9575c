/*
 * Checks the flag registry: adding, reading, switching and setting named values, and what gets
 * logged. The flags live in one static list that outlasts a test, so the fixture empties it and
 * registers two known flags each time.
 */
#include "base/flags.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

class Flag : public WithLog {
  protected:
    void SetUp() override {
        WithLog::SetUp();
        TFlag::FlagList.clear();
        // New puts the registry object at the front of the list, ahead of the flags added through
        // it.
        Flags = &TFlag::New();
        Flags->Add("VSYNC", 0);
        Flags->Add("FPS", 1);
    }
};

TEST_F(Flag, LookupsAreCaseInsensitiveAndUnknownKeysReadZero) {
    EXPECT_EQ(TFlag::Get("vsync"), 0);
    EXPECT_EQ(TFlag::Get("Fps"), 1);
    EXPECT_EQ(TFlag::Get("NOPE"), 0);
    EXPECT_EQ(TFlag::Get(""), 0) << "finds the registry object itself";
    EXPECT_EQ(TFlag::FlagList.front().get(), Flags);
}

TEST_F(Flag, SwitchTogglesAndLogsTheKeyAsTheCallerWroteIt) {
    Flags->Switch("vsync");
    Flags->Switch("VSYNC");
    // An unknown key changes nothing and adds no log line, as the two expected lines show.
    Flags->Switch("UNKNOWN");
    EXPECT_EQ(TFlag::Get("VSYNC"), 0);
    EXPECT_EQ(LoggedLines(),
              (std::vector<std::string>{"Flag vsync switched to 1", "Flag VSYNC switched to 0"}));
}

TEST_F(Flag, DuplicatesAreKeptGetFindsTheFirstSwitchChangesAll) {
    Flags->Add("TEST", 1);
    Flags->Add("test", 0);
    EXPECT_EQ(TFlag::Get("TEST"), 1);
    Flags->Switch("TEST");
    EXPECT_EQ(TFlag::Get("TEST"), 0);
    // The last entry is the lower-case duplicate, which went from 0 to 1 while the first match
    // went from 1 to 0; each change logged a line.
    EXPECT_EQ(TFlag::FlagList.back()->Value, 1);
    EXPECT_EQ(LoggedLines().size(), 2u);
}

TEST_F(Flag, SetChangesTheFirstMatchOnly) {
    EXPECT_EQ(Flags->Set("fps", 0), 1);
    EXPECT_EQ(TFlag::Get("FPS"), 0);
    const auto count = TFlag::FlagList.size();
    EXPECT_EQ(Flags->Set("MISSING", 1), 0);
    EXPECT_EQ(TFlag::FlagList.size(), count) << "Set registers nothing";
    EXPECT_TRUE(LoggedLines().empty()) << "Set is silent";
}

}  // namespace
