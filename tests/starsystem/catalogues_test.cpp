#include "starsystem/catalogues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/built_in_data.h"
#include "platform/core/text.h"

namespace {

TEST(StarData, InitLoadsAllNinetyClassesAndEndsAtTheEndOfTheData) {
    EXPECT_EQ(TStarData::Init(), 0);
    EXPECT_EQ(DataPointer, DataEntryCount());
    EXPECT_EQ(TStarData::StarDataMap.size(), 90u);
    for (const char type : std::string("WOBAFGKMR"))
        for (char digit = '0'; digit <= '9'; ++digit)
            EXPECT_NE(TStarData::Read(std::string{type, digit}), nullptr) << type << digit;
    EXPECT_EQ(TStarData::Read("X0"), nullptr);
    EXPECT_EQ(TStarData::Read(""), nullptr);
}

TEST(StarData, RowsKeepTheirNumbersAsNineDigitTexts) {
    TStarData::Init();
    struct Case {
        std::string key;
        std::string temperature, magAbs, radius, mass, waveLength, correction1, correction2;
    };
    const Case cases[] = {
        {"G2", "5796", "4.86307001", "1", "1", "530", "-0.479999989", "1"},
        // An integer entry stays digits; a float entry takes nine significant digits.
        {"W1", "30000", "14", "0.0170000009", "1.16999996", "20", "0", "0.00999999978"},
        // The catalogue holds the "R" classes, although the generator never draws them.
        {"R5", "1860", "15", "0.0299999993", "0.0500000007", "860", "-4", "0.00999999978"},
    };
    for (const auto& c : cases) {
        const TStarData* row = TStarData::Read(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->StarType, c.key);
        EXPECT_EQ(row->Temperature, c.temperature);
        EXPECT_EQ(row->MagAbs, c.magAbs);
        EXPECT_EQ(row->Radius, c.radius);
        EXPECT_EQ(row->Mass, c.mass);
        EXPECT_EQ(row->WaveLength, c.waveLength);
        EXPECT_EQ(row->Correction1, c.correction1);
        EXPECT_EQ(row->Correction2, c.correction2);
    }
    // The value used is the nine-digit decimal, not the float it came from.
    EXPECT_EQ(LeadingDecimal(TStarData::Read("W1")->Radius), 0.0170000009);
    EXPECT_NE(LeadingDecimal(TStarData::Read("W1")->Radius), static_cast<double>(0.017f));
}

TEST(StarData, CreateReplacesARecordUnderTheSameKey) {
    TStarData::Init();
    const std::vector<std::string> row = {"G2", "1"};  // too short: the rest count as empty
    EXPECT_EQ(TStarData::Create(row), 0);
    EXPECT_EQ(TStarData::Read("G2")->Temperature, "1");
    EXPECT_EQ(TStarData::Read("G2")->Correction2, "");
    TStarData::Init();
    EXPECT_EQ(TStarData::Read("G2")->Temperature, "5796");
}

TEST(Category, OnlyTheFirstTwentyRowsAreLoaded) {
    EXPECT_EQ(TCategory::Init(), 0);
    EXPECT_EQ(DataPointer, DataTableStart(7) + 20 * 2);
    EXPECT_EQ(TCategory::CategoryMap.size(), 20u);
    ASSERT_NE(TCategory::Read("Temperate Rock"), nullptr);
    EXPECT_EQ(TCategory::Read("Temperate Rock")->Description, "Earthlike");
    EXPECT_EQ(TCategory::Read("Very Hot Dwarf")->Description, "Molten Dwarf");
    // Row 21 of the table.
    EXPECT_EQ(TCategory::Read("Temperate Super Earth"), nullptr);

    const std::vector<std::string> row = {"Temperate Super Earth", "Earthlike"};
    EXPECT_EQ(TCategory::Create(row), 0);
    ASSERT_NE(TCategory::Read("Temperate Super Earth"), nullptr);
    EXPECT_EQ(TCategory::Read("Temperate Super Earth")->Description, "Earthlike");
    TCategory::CategoryMap.erase("Temperate Super Earth");
}

}  // namespace
