// A random permutation in the program-wide ShuffleTable.
//
//   SeedRandom(42);
//   ShuffleIndices(10);          // ShuffleTable[0..9]: 0..9 in a random order
//
// Fisher-Yates from the front: entry i swaps with entry RandomInt(i, count - 1), one draw per
// entry but the last, from the process-wide generator, so the same seed gives the same
// permutation. The table grows to count entries when it is shorter (entries past count are
// kept); a count of 0 or less changes nothing.
#pragma once

#include <vector>

inline std::vector<int> ShuffleTable;

void ShuffleIndices(int count);
