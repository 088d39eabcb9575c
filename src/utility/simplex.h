// Simplex noise in 2D and 3D, with a fractal 3D sum.
//
//   SeedRandom(42);
//   TSimplex simplex;                        // draws its table from the random generator
//   float n = simplex.Noise3D(x, y, z);      // octaves of Scale, 2 Scale, ..., about -1..1
//
// The table is 512 separate RandomInt(0, 255) draws (not a permutation), so a generator made
// right after seeding is repeatable and two made one after the other differ. The seed field
// shifts the coordinates of Noise3D; it does not seed anything. No octaves give 0.
#pragma once

#include <array>

class Grad {
  public:
    Grad& Create(float x, float y, float z);

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class TSimplex {
  public:
    TSimplex();

    float Noise3D(float x, float y, float z);
    void Randomize();
    // Truncation, one lower for x <= 0: FastFloor(0) is -1.
    int FastFloor(float x) const;
    float Dot3D(const Grad& g, float x, float y, float z) const;
    float Dot2D(const Grad& g, float x, float y) const;
    float Noise_2D(float xin, float yin) const;
    float Noise_3D(float xin, float yin, float zin) const;

    std::array<Grad, 12> grad3;
    std::array<int, 512> perm{};
    std::array<int, 512> permMod12{};
    float F2;
    float G2;
    float F3 = 1.0f / 3.0f;
    float G3 = 1.0f / 6.0f;
    int seed = 1;
    int octaves = 7;
    float Scale = 1.0f;
    float persistence = 0.7f;
};
