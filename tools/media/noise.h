// Deterministic noise for the texture painters: an integer hash, gradient noise, fractal sums
// of it and cell noise, all on lattices that repeat after a whole number of cells, so that a
// texture sampled over exactly one period tiles without a seam. The same arguments give the
// same value on every run.
#pragma once

#include <cstdint>

// A well-mixed 32-bit hash of a lattice point and a seed.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// The hash as a float in [0, 1).
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Gradient noise of about -1..1, repeating every periodX cells in x and periodY in y. Every
// period here and below is a power of two.
float GradientNoise(float x, float y, int periodX, int periodY, std::uint32_t seed);

// A sum of octaves of gradient noise, each of twice the frequency and half the amplitude of
// the one before, scaled back to about -1..1. The periods are those of the first octave.
float Fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed);

// Distances to the nearest and second-nearest of one random point per cell, and the nearest
// point's cell as an id (for a per-cell value through Hash01).
struct CellDistances {
    float nearest;
    float second;
    std::uint32_t id;
};
CellDistances CellNoise(float x, float y, int periodX, int periodY, std::uint32_t seed);
