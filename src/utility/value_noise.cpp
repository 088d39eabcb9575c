/*
 * Noise3 hashes the eight corners of a lattice cell through NoisePermutation, looks up a value for
 * each in NoiseValues and blends them; Turbulence sums it at halving sizes. Both tables are shared
 * global state filled by NoiseInit, so a new call to it changes the noise from then on.
 */
#include "utility/value_noise.h"

#include <cmath>
#include <cstdint>

#include "base/built_in_data.h"
#include "platform/core/clock.h"
#include "platform/core/numeric.h"
#include "platform/core/random.h"

namespace {

constexpr int PermutationTable = 1;

struct Cell {
    int index;
    float fraction;
};

Cell LatticeCell(float coordinate) {
    // Floor and mask also work below zero: -1.25 gives floor -2, index 254 and fraction 0.75.
    const double floor = std::floor(static_cast<double>(coordinate));
    return {static_cast<int>(TruncToLong(floor) & 255), static_cast<float>(coordinate - floor)};
}

}  // namespace

void NoiseInit(float amplitude) {
    RestoreData(PermutationTable);
    for (int i = 0; i < 256; ++i) {
        const int p = DataReadInt();
        NoisePermutation[i] = p;
        // The permutation is repeated so that lookups past 255 need no wrapping. With entries of 0
        // to 255 the highest index Noise3 forms is 255 + 255 + 1 = 511.
        NoisePermutation[i + 256] = p;
        NoiseValues[i] = static_cast<float>(RandomDouble(-amplitude, amplitude));
        NoiseValues[i + 256] = static_cast<float>(RandomDouble(-amplitude, amplitude));
    }
}

float NoiseFade(float t) {
    // Runs from 0 to 1 with zero slope at both ends, which hides the cell borders; 0.5 stays 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float NoiseLerp(float t, float a, float b) {
    return a + t * (b - a);
}

float Noise3(float x, float y, float z, int seed) {
    const auto& perm = NoisePermutation;
    const auto& value = NoiseValues;
    const float shift = static_cast<float>(seed);
    const Cell cx = LatticeCell(x + shift), cy = LatticeCell(y + shift),
               cz = LatticeCell(z + shift);
    const float u = NoiseFade(cx.fraction), v = NoiseFade(cy.fraction), w = NoiseFade(cz.fraction);
    // First letter a or b is the lower or upper x corner, second the lower or upper y; adding 1 to
    // the result steps in z.
    const int a = perm[cx.index] + cy.index, aa = perm[a] + cz.index, ab = perm[a + 1] + cz.index;
    const int b = perm[cx.index + 1] + cy.index, ba = perm[b] + cz.index,
              bb = perm[b + 1] + cz.index;
    const auto along = [&](int i, int j) { return NoiseLerp(u, value[i], value[j]); };
    return NoiseLerp(w, NoiseLerp(v, along(aa, ba), along(ab, bb)),
                     NoiseLerp(v, along(aa + 1, ba + 1), along(ab + 1, bb + 1)));
}

float Turbulence(float x, float y, float z, float size, int seed, int first, int last) {
    if (seed == 0) seed = Millisecs();
    const float shift = static_cast<float>(seed);
    x += shift;
    y += shift;
    z += shift;
    float total = 0.0f;
    const float initial = size;
    for (int i = 0; i < first && size != 0.0f; ++i) size = size / 2.0f;
    // Size 128, first 1 and last 3 sum the octaves 64 and 32, weighted 0.5 and 0.25 after the
    // final division.
    while (size >= 1.0f && last > first) {
        total += Noise3(x / size, y / size, z / size, seed) * size;
        size = size / 2.0f;
        --last;
    }
    // The test for 0 also avoids 0 / 0 when size is 0.
    return total == 0.0f ? 0.0f : total / initial;
}
