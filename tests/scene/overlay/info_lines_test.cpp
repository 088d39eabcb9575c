#include "scene/overlay/info_lines.h"

#include <gtest/gtest.h>

namespace {

class InfoLines : public ::testing::Test {
  protected:
    void SetUp() override { TInfo::InfoList.clear(); }
    void TearDown() override { TInfo::InfoList.clear(); }

    static std::vector<std::string> Listed() {
        std::vector<std::string> texts;
        for (const auto& info : TInfo::InfoList) texts.push_back(info->output);
        return texts;
    }
};

TEST_F(InfoLines, ANewTInfoHasTheDefaultStyle) {
    const auto info = TInfo::New();
    EXPECT_EQ(info->Scale, 16);
    EXPECT_EQ(info->lineoffset, 0);
    EXPECT_EQ(info->rgb, (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(info->sha, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(info->shadow, 0);
    EXPECT_EQ(info->offset, 1);
    EXPECT_EQ(info->output, "");
}

TEST_F(InfoLines, EveryTInfoJoinsTheListAndAddLeavesItsReceiverAsItIs) {
    auto manager = TInfo::New();
    manager->Scale = 20;
    EXPECT_EQ(manager->Add("first", 0), 0);
    manager->Add("second", 5);
    ASSERT_EQ(TInfo::InfoList.size(), 3u);
    EXPECT_EQ(TInfo::InfoList[0], manager);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"", "first", "second"}));
    EXPECT_EQ(TInfo::InfoList[2]->lineoffset, 5);
    EXPECT_EQ(TInfo::InfoList[2]->Scale, 16) << "a line has the defaults, not its maker's style";
    EXPECT_EQ(manager->output, "");
    EXPECT_EQ(manager->lineoffset, 0);
}

TEST_F(InfoLines, UpdateEmptiesTheListManagerIncludedAndTheManagerLivesOn) {
    auto manager = TInfo::New();
    manager->Add("a line", 0);
    // A weak pointer does not keep the line alive, so it shows whether the list held the last
    // reference.
    std::weak_ptr<TInfo> line = TInfo::InfoList.back();
    manager->Update();
    EXPECT_TRUE(TInfo::InfoList.empty());
    EXPECT_TRUE(line.expired()) << "a drawn line is released";
    // New put the manager into the list once; Add brings in the new line alone.
    manager->Add("next frame", 0);
    EXPECT_EQ(Listed(), std::vector<std::string>{"next frame"}) << "the manager stays out";
    manager->Update();
    EXPECT_TRUE(TInfo::InfoList.empty());
    manager->Update();
    EXPECT_TRUE(TInfo::InfoList.empty()) << "an empty list stays empty";
}

TEST_F(InfoLines, RemoveTakesOnlyThatObjectOut) {
    auto manager = TInfo::New();
    manager->Add("a", 0);
    manager->Add("b", 0);
    EXPECT_EQ(TInfo::InfoList[1]->Remove(), 0);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"", "b"}));
    manager->Remove();
    EXPECT_EQ(Listed(), std::vector<std::string>{"b"});
    manager->Remove();
    EXPECT_EQ(Listed(), std::vector<std::string>{"b"});
}

TEST_F(InfoLines, AnUpdateOnAnObjectThatOnlyTheListHoldsIsSafe) {
    TInfo::New();
    TInfo::InfoList[0]->Add("line", 0);
    // The result of New was dropped, so the list holds the only lasting reference. Update clears
    // that list, and the object has to stay alive until its own method returns.
    TInfo::InfoList[0]->Update();
    EXPECT_TRUE(TInfo::InfoList.empty());
}

}  // namespace
