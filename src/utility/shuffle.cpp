/*
 * Fills the front of the shared ShuffleTable with 0..count - 1 and permutes it in place; the next
 * call overwrites that result.
 */
#include "utility/shuffle.h"

#include <utility>

#include "platform/core/random.h"

void ShuffleIndices(int count) {
    if (count <= 0) return;
    if (ShuffleTable.size() < static_cast<std::size_t>(count)) ShuffleTable.resize(count);
    for (int i = 0; i < count; ++i) ShuffleTable[i] = i;
    for (int i = 0; i < count - 1; ++i) {
        const int j = RandomInt(i, count - 1);
        std::swap(ShuffleTable[i], ShuffleTable[j]);
    }
}
