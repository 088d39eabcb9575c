// The built-in data: the program's catalogues as one compiled-in sequence of typed entries,
// read through one process-wide read position.
//
//   RestoreData(14);                     // DataPointer to the first entry of table 14
//   std::string name = DataReadText();   // "W0"; DataPointer moves on by one entry
//   int temperature = DataReadInt();     // 32500
//
// Fourteen tables stand back to back (their contents are listed in built_in_data.cpp):
//    1 permutation (256 x 1)       2 spectral types (9 x 8)     3 mass exponents, copy (10 x 3)
//    4 ages (5 x 2)                5 star fates (4 x 3)         6 mass exponents (10 x 3)
//    7 planet categories (42 x 2)  8 planet sizes (6 x 3)       9 planet temperatures (7 x 3)
//   10 weather (6 x 3)            11 atmospheres (10 x 4)      12 hydrospheres (10 x 4)
//   13 lithospheres (25 x 4)      14 star classes (90 x 8)
//
// Every read converts the entry at DataPointer to the type asked for and moves DataPointer on:
//   as Int:    an integer as it is; a float or double truncated toward zero; a text by TextToInt.
//   as Double: an integer or float widened; a double as it is; a text by its longest leading
//              decimal number (0 when it starts with none: "Infrared" reads as 0).
//   as Text:   an integer as its digits; a float as "%#.9g"; a double narrowed to a float first.
// A read at a position outside the data gives 0 or "" and leaves DataPointer where it stands.
// One reader at a time: the position is shared by every reader, on the main thread only.
#pragma once

#include <string>
#include <string_view>
#include <variant>

using TDataEntry = std::variant<int, float, double, std::string_view>;

// The position of the next entry to read, an index into the entries.
inline int DataPointer = 0;

inline constexpr int kDataTableCount = 14;

int DataEntryCount();
// The index of the first entry of table 1 to 14; DataEntryCount() for any other number.
int DataTableStart(int table);
// The entry at a position, or nullptr outside the data.
const TDataEntry* DataEntryAt(int position);

// DataPointer to the first entry of the table (1 to 14); to the end of the data for any other
// number, so that reads then give 0 or "".
void RestoreData(int table);

int DataReadInt();
double DataReadDouble();
std::string DataReadText();

// The conversions of the reads, on one entry.
int EntryToInt(const TDataEntry& entry);
double EntryToDouble(const TDataEntry& entry);
std::string EntryToText(const TDataEntry& entry);
