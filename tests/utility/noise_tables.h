// Value-noise tables whose neighbouring entries differ, so that every corner of the noise's
// blend shows; noise_figures.py works out values with the same tables.
#pragma once

#include "utility/value_noise.h"

inline void FillMixedNoiseTables() {
    for (int i = 0; i < 256; ++i)
        NoisePermutation[i] = NoisePermutation[i + 256] = (i * 97 + 31) % 256;
    NoisePermutation[512] = 0;
    for (int i = 0; i < 512; ++i)
        NoiseValues[i] = static_cast<float>(((i * 37) % 101) / 50.0 - 1.0);
}

inline void ClearNoiseTables() {
    NoisePermutation.fill(0);
    NoiseValues.fill(0.0f);
}
