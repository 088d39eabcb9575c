/*
 * Checks the built-in data tables and the conversions applied when they are read. Entries hold an
 * int, a float, a double or a text, and each can be read as an int, a double or a text. Reads go
 * through the shared DataPointer, which moves on by one entry per successful read, so each reading
 * test first sets it, directly or with RestoreData.
 */
#include "base/built_in_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

namespace {

// Naming the held type outright keeps a case from landing in another alternative through an
// implicit conversion.
TDataEntry Int(int v) {
    return TDataEntry(std::in_place_type<int>, v);
}
TDataEntry Float(float v) {
    return TDataEntry(std::in_place_type<float>, v);
}
TDataEntry Double(double v) {
    return TDataEntry(std::in_place_type<double>, v);
}
// The view copies nothing, so the text must outlive the entry; the string literals used here do.
TDataEntry Text(std::string_view v) {
    return TDataEntry(std::in_place_type<std::string_view>, v);
}

TEST(BuiltInData, ConversionMatrix) {
    struct Case {
        TDataEntry entry;
        int asInt;
        double asDouble;
        std::string asText;
    };
    // Numbers become ints by truncation towards zero, so -2.8 gives -2. Floats become text with
    // nine significant digits, which shows their rounding: 0.02f reads 0.0199999996. Near
    // 123456789.5 floats lie 8 apart, hence "123456792.". The two text conversions differ: leading
    // blanks and the $ and % prefixes count for ints but give 0 as doubles.
    const Case cases[] = {
        {Int(-274), -274, -274.0, "-274"},
        {Int(1000000), 1000000, 1000000.0, "1000000"},
        {Float(-2.8f), -2, static_cast<double>(-2.8f), "-2.79999995"},
        {Float(14.5f), 14, 14.5, "14.5000000"},
        {Float(0.02f), 0, static_cast<double>(0.02f), "0.0199999996"},
        {Float(1.0f), 1, 1.0, "1.00000000"},
        {Float(-4.0f), -4, -4.0, "-4.00000000"},
        // A double narrows to a float before it becomes text.
        {Double(0.017), 0, 0.017, "0.0170000009"},
        {Double(-2.8), -2, -2.8, "-2.79999995"},
        {Double(123456789.5), 123456789, 123456789.5, "123456792."},
        // Texts: TextToInt for integers, the longest leading decimal number for doubles.
        {Text("Infrared"), 0, 0.0, "Infrared"},
        {Text("inf"), 0, 0.0, "inf"},
        {Text("nan"), 0, 0.0, "nan"},
        {Text(""), 0, 0.0, ""},
        {Text("-4.00000000"), -4, -4.0, "-4.00000000"},
        {Text("0.0170000009"), 0, 0.0170000009, "0.0170000009"},
        {Text("1.5e3x"), 1, 1500.0, "1.5e3x"},
        {Text("  12abc"), 12, 0.0, "  12abc"},
        {Text("$1F"), 31, 0.0, "$1F"},
        {Text("%101"), 5, 0.0, "%101"},
        {Text("0x10"), 0, 0.0, "0x10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asText);
        EXPECT_EQ(EntryToInt(c.entry), c.asInt);
        // Exact comparison is intended: a float entry has to widen to precisely the double that
        // the cast in the table gives.
        EXPECT_EQ(EntryToDouble(c.entry), c.asDouble);
        EXPECT_EQ(EntryToText(c.entry), c.asText);
    }
}

// Neither value fits an int, and a plain C++ cast of them would be undefined, so the result is
// pinned to INT_MIN.
TEST(BuiltInData, NonFiniteDoubleEntriesTruncateToTheLowestInt) {
    EXPECT_EQ(EntryToInt(Double(1e300)), INT_MIN);
    EXPECT_EQ(EntryToInt(Double(std::numeric_limits<double>::quiet_NaN())), INT_MIN);
}

TEST(BuiltInData, ReadsConvertTheEntryAtThePositionAndMoveOn) {
    // Star class B1 is row 21 of table 14; its Correction1 is the float -2.8.
    DataPointer = DataTableStart(14) + 21 * 8 + 6;
    // Rows here are 8 entries wide, so the position is 21 * 8 + 6 = 174 entries into the table.
    // The first read moves on to the neighbouring column.
    EXPECT_EQ(DataReadInt(), -2);
    EXPECT_EQ(DataReadText(), "7.40999985");  // its Correction2, 7.41

    // The last row of the size table: 80000, 1000000, "Brown Dwarf".
    DataPointer = DataTableStart(8) + 5 * 3 + 1;
    EXPECT_EQ(DataReadText(), "1000000");
    EXPECT_EQ(DataReadDouble(), 0.0);  // "Brown Dwarf"
    // The two reads took entries 16 and 17 of the table, counted from 0, so the pointer now stands
    // at the start of the next one.
    EXPECT_EQ(DataPointer, DataTableStart(9));
}

TEST(BuiltInData, TablesStandBackToBackInTheirOrder) {
    struct Case {
        int table;
        std::string first;
        std::string last;
    };
    const Case cases[] = {
        {1, "151", "180"},
        {2, "W", ""},
        {3, "0", "22"},
        {4, "0", "0.00000000"},
        {5, "0", "BLACK Hole"},
        {6, "0", "22"},
        {7, "Very Hot Dwarf", "Brown Dwarf"},
        {8, "0", "Brown Dwarf"},
        {9, "-274", "Very Hot"},
        {10, "0", "Inferno"},
        {11, "0.00000000", "SO2"},
        {12, "-300", "None"},
        {13, "0", "None"},
        {14, "W0", "0.00999999978"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        RestoreData(c.table);
        EXPECT_EQ(DataReadText(), c.first);
        // A table's last entry lies just before the next table's start; the last table has no
        // successor and ends with the data itself.
        DataPointer =
            (c.table < kDataTableCount ? DataTableStart(c.table + 1) : DataEntryCount()) - 1;
        EXPECT_EQ(DataReadText(), c.last);
    }
    // Pins the total, so an entry added to or lost from any table shows up here even if the first
    // and last texts still match.
    EXPECT_EQ(DataEntryCount(), 1451);
}

TEST(BuiltInData, MassExponentTablesHoldTheSameThirtyIntegers) {
    const int expected[10][3] = {{0, 21, 29}, {1, 21, 28}, {2, 21, 26}, {3, 21, 24}, {4, 21, 28},
                                 {5, 21, 29}, {6, 21, 26}, {7, 21, 24}, {8, 21, 23}, {9, 21, 22}};
    // Values are read in sequence without repositioning, so one missing or extra entry shifts the
    // rest and fails the comparison.
    for (const int table : {3, 6}) {
        RestoreData(table);
        for (const auto& row : expected)
            for (const int value : row) EXPECT_EQ(DataReadInt(), value) << table;
    }
}

TEST(BuiltInData, TableOneIsThePerlinPermutation) {
    RestoreData(1);
    std::vector<int> values;
    for (int i = 0; i < 256; ++i) values.push_back(DataReadInt());
    // After 256 reads the pointer stands at table 2, which proves that table 1 holds exactly 256
    // entries.
    EXPECT_EQ(DataPointer, DataTableStart(2));
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 6),
              (std::vector<int>{151, 160, 137, 91, 90, 15}));
    EXPECT_EQ(values.back(), 180);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(256);
    std::iota(identity.begin(), identity.end(), 0);
    // Sorted, the values must be 0 to 255 with each present once; a duplicate would push out
    // another value and break the match.
    EXPECT_EQ(sorted, identity);
}

TEST(BuiltInData, ReadsOutsideTheDataGiveNothingAndStay) {
    DataPointer = DataEntryCount() - 1;
    EXPECT_EQ(DataReadText(), "0.00999999978");
    const int end = DataEntryCount();
    // Reading the last entry leaves the pointer one past it, and the failed reads below must not
    // move it further.
    EXPECT_EQ(DataPointer, end);
    EXPECT_EQ(DataReadInt(), 0);
    EXPECT_EQ(DataReadDouble(), 0.0);
    EXPECT_EQ(DataReadText(), "");
    EXPECT_EQ(DataPointer, end);

    // A negative position is handled like one past the end: empty results, and the pointer is not
    // pulled back into range.
    DataPointer = -3;
    EXPECT_EQ(DataReadInt(), 0);
    EXPECT_EQ(DataReadText(), "");
    EXPECT_EQ(DataPointer, -3);
    EXPECT_EQ(DataEntryAt(-3), nullptr);
}

TEST(BuiltInData, UnknownTablesRestoreToTheEnd) {
    // The numbers lie on both sides of the valid range 1 to 14. Restoring to the end makes later
    // reads give 0 instead of data from a wrong table.
    for (const int table : {0, -1, 15}) {
        RestoreData(table);
        EXPECT_EQ(DataPointer, DataEntryCount()) << table;
        EXPECT_EQ(DataReadInt(), 0);
    }
}

}  // namespace
