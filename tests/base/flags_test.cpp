#include "base/flags.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/log_capture.h"

namespace {

class Flag : public WithLog {
  protected:
    void SetUp() override {
        WithLog::SetUp();
        TFlag::FlagList.clear();
        Flags = &TFlag::New();
        Flags->Add("VSYNC", 0);
        Flags->Add("FPS", 1);
    }
    void TearDown() override {
        TFlag::ShowOrHide = nullptr;
        WithLog::TearDown();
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
    EXPECT_EQ(Flags->Switch("vsync"), 0);
    Flags->Switch("VSYNC");
    EXPECT_EQ(Flags->Switch("UNKNOWN"), 0);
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

// Check hands its entity on untouched: the services never look inside one.
TEST_F(Flag, CheckShowsTheEntityWhenTheFlagIsOnAndHidesItOtherwise) {
    std::vector<std::pair<TEntity*, bool>> calls;
    TFlag::ShowOrHide = [&](TEntity* entity, bool shown) { calls.emplace_back(entity, shown); };
    int marks[4] = {};  // four distinct addresses stand for four entities
    const auto entity = [&](int i) { return reinterpret_cast<TEntity*>(&marks[i]); };
    EXPECT_EQ(Flags->Check("FPS", entity(0)), 0);
    EXPECT_EQ(Flags->Check("vsync", entity(1)), 0);
    EXPECT_EQ(Flags->Check("NOPE", entity(2)), 0) << "an unknown key hides";
    EXPECT_EQ(Flags->Check("fps", entity(3)), 0);
    EXPECT_EQ(calls,
              (std::vector<std::pair<TEntity*, bool>>{
                  {entity(0), true}, {entity(1), false}, {entity(2), false}, {entity(3), true}}));
    EXPECT_TRUE(LoggedLines().empty()) << "Check is silent";
}

TEST_F(Flag, CheckWithoutTheProgramsActionChangesNothing) {
    EXPECT_EQ(Flags->Check("FPS", nullptr), 0);
    EXPECT_EQ(TFlag::Get("FPS"), 1);
}

}  // namespace
