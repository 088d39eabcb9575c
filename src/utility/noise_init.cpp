// Filling the value-noise tables: the one place where the noise reads the built-in data and
// draws from the random generator.
#include "platform/core/random.h"
#include "starsystem/built_in_data.h"
#include "utility/value_noise.h"

namespace {

constexpr int PermutationTable = 1;

}  // namespace

void NoiseInit(float amplitude) {
    RestoreData(PermutationTable);
    for (int i = 0; i < 256; ++i) {
        const int p = DataReadInt();
        NoisePermutation[i] = p;
        NoisePermutation[i + 256] = p;
        NoiseValues[i] = static_cast<float>(RandomDouble(-amplitude, amplitude));
        NoiseValues[i + 256] = static_cast<float>(RandomDouble(-amplitude, amplitude));
    }
}
