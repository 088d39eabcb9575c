// 3D value noise on a lattice of random values, and its fractal sum.
//
//   NoiseInit(1.0f);                                   // permutation and values; draws randoms
//   float n = Noise3(x, y, z, 7);                      // in -1..1
//   float t = Turbulence(x, 0, 0, 128.0f, 7, 0, 3);    // octaves of size 128, 64, 32
//
// Until NoiseInit has run the tables are zero and the noise is 0 everywhere. NoiseInit reads the
// permutation from built-in data table 1 and draws 512 values from the process-wide random
// generator, in index order. Any coordinate and seed is safe: the lattice index is reduced in
// 64 bits before it is masked.
#pragma once

#include <array>

inline std::array<int, 513> NoisePermutation{};
inline std::array<float, 512> NoiseValues{};

void NoiseInit(float amplitude);
// seed is added to each coordinate first.
float Noise3(float x, float y, float z, int seed);
// Sums the octaves of size, size / 2, ... after halving `first` times, at most last - first
// octaves and none below size 1, divided by the size given. seed 0 takes the millisecond clock;
// the seed shifts the point here and again in Noise3. No octave (size below 1) gives 0.
float Turbulence(float x, float y, float z, float size, int seed, int first, int last);
// 6t^5 - 15t^4 + 10t^3
float NoiseFade(float t);
float NoiseLerp(float t, float a, float b);
