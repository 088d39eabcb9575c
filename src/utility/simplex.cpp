/*
 * Computes gradient noise by skewing a point onto a lattice, finding the simplex around it and
 * summing a fading contribution from each corner. The constructor prepares the skew factors and
 * gradients, then Randomize draws the table that picks a gradient for each corner. Noise3D layers
 * several octaves of Noise_3D over each other. Evaluation only reads the tables, while calling
 * Randomize again changes the noise from then on.
 */
#include "utility/simplex.h"

#include <cmath>
#include <cstdint>

#include "platform/core/numeric.h"
#include "platform/core/random.h"

namespace {

// Lattice sums wrap at 32 bits, so coordinates beyond the Int range stay defined.
int WrappingSum(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The fourth power fades a corner smoothly to 0 at the edge of its reach: t of 0.5 weighs the dot
// product by 0.0625. Negative t must be cut off first, since an even power would make it positive
// again.
float Corner(float t, float dot) {
    return t < 0.0f ? 0.0f : (t * t) * (t * t) * dot;
}

}  // namespace

Grad& Grad::Create(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
    return *this;
}

TSimplex::TSimplex()
    : F2(static_cast<float>(0.5 * (std::sqrt(3.0) - 1.0))),
      G2(static_cast<float>((3.0 - std::sqrt(3.0)) / 6.0)) {
    // The directions point to the middles of a cube's 12 edges. The 2D noise uses just their x and
    // y.
    constexpr float directions[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                         {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                         {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};
    for (int i = 0; i < 12; ++i)
        grad3[i].Create(directions[i][0], directions[i][1], directions[i][2]);
    Randomize();
}

void TSimplex::Randomize() {
    for (int i = 0; i < 512; ++i) {
        perm[i] = RandomInt(0, 255);
        // Kept in step with perm, so that a lookup needs no division; code that changes perm must
        // refresh this too.
        permMod12[i] = perm[i] % 12;
    }
}

// Whole numbers at or below zero also go one lower: -2 gives -3, while -0.5 gives -1 and 2.7 gives
// 2.
int TSimplex::FastFloor(float x) const {
    return x > 0 ? TruncToInt(x) : TruncToInt(x - 1.0f);
}

float TSimplex::Dot3D(const Grad& g, float x, float y, float z) const {
    return g.x * x + g.y * y + g.z * z;
}

float TSimplex::Dot2D(const Grad& g, float x, float y) const {
    return g.x * x + g.y * y;
}

float TSimplex::Noise_2D(float xin, float yin) const {
    // F2 skews the point to find its cell and G2 takes the cell's origin back. For (1, 0.5), i and
    // j are both 1 and t is about 0.423, leaving offsets x0 of 0.423 and y0 of -0.077.
    const float s = (xin + yin) * F2;
    const int i = FastFloor(xin + s);
    const int j = FastFloor(yin + s);
    const float t = static_cast<float>(WrappingSum(i, j)) * G2;
    const float x0 = xin - (static_cast<float>(i) - t);
    const float y0 = yin - (static_cast<float>(j) - t);
    // The cell is split into two triangles; the larger offset tells whether the middle corner lies
    // one step along x or along y.
    const int i1 = x0 > y0 ? 1 : 0;
    const int j1 = x0 > y0 ? 0 : 1;
    // Each lattice step takes 1 from its own axis and adds G2 to both, so the far corner, two
    // steps away, adds 2 * G2.
    const float x1 = x0 - i1 + G2, y1 = y0 - j1 + G2;
    const float x2 = x0 - 1.0f + 2.0f * G2, y2 = y0 - 1.0f + 2.0f * G2;
    // The mask also works for negative cells, with -1 becoming 255, and makes the lattice choices
    // repeat every 256 cells.
    const int ii = i & 255, jj = j & 255;
    // The largest index is 255 + 1 + 255 = 511, which is why the tables have 512 entries.
    const int gi0 = permMod12[ii + perm[jj]];
    const int gi1 = permMod12[ii + i1 + perm[jj + j1]];
    const int gi2 = permMod12[ii + 1 + perm[jj + 1]];
    const float n0 = Corner(0.5f - x0 * x0 - y0 * y0, Dot2D(grad3[gi0], x0, y0));
    const float n1 = Corner(0.5f - x1 * x1 - y1 * y1, Dot2D(grad3[gi1], x1, y1));
    const float n2 = Corner(0.5f - x2 * x2 - y2 * y2, Dot2D(grad3[gi2], x2, y2));
    return 70.0f * (n0 + n1 + n2);
}

float TSimplex::Noise_3D(float xin, float yin, float zin) const {
    const float s = (xin + yin + zin) * F3;
    const int i = FastFloor(xin + s);
    const int j = FastFloor(yin + s);
    const int k = FastFloor(zin + s);
    const float t = static_cast<float>(WrappingSum(WrappingSum(i, j), k)) * G3;
    const float x0 = xin - (static_cast<float>(i) - t);
    const float y0 = yin - (static_cast<float>(j) - t);
    const float z0 = zin - (static_cast<float>(k) - t);
    int i1, j1, k1, i2, j2, k2;
    // Ranks the offsets to choose one of six tetrahedra: the first step follows the largest, the
    // second adds the next. Offsets 0.5, 0.1, 0.3 give steps (1, 0, 0) and then (1, 0, 1).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    const float x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const float x2 = x0 - i2 + 2.0f * G3, y2 = y0 - j2 + 2.0f * G3, z2 = z0 - k2 + 2.0f * G3;
    const float x3 = x0 - 1.0f + 3.0f * G3, y3 = y0 - 1.0f + 3.0f * G3, z3 = z0 - 1.0f + 3.0f * G3;
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    const auto gradient = [&](int di, int dj, int dk) {
        // Hashes z, then y, then x; each inner result is at most 255, so no index passes 511.
        return permMod12[ii + di + perm[jj + dj + perm[kk + dk]]];
    };
    const int gi0 = gradient(0, 0, 0);
    const int gi1 = gradient(i1, j1, k1);
    const int gi2 = gradient(i2, j2, k2);
    const int gi3 = gradient(1, 1, 1);
    const auto contribution = [&](int gi, float x, float y, float z) {
        return Corner(0.6f - x * x - y * y - z * z, Dot3D(grad3[gi], x, y, z));
    };
    return 32.0f * (contribution(gi0, x0, y0, z0) + contribution(gi1, x1, y1, z1) +
                    contribution(gi2, x2, y2, z2) + contribution(gi3, x3, y3, z3));
}

float TSimplex::Noise3D(float x, float y, float z) {
    // One shift of seed + 1, summed as an Int (wrapping like one), not two float additions.
    const auto shift = static_cast<float>(WrappingSum(seed, 1));
    // The shift is added before the frequency is applied, so each octave moves by a different
    // distance: seed 1 shifts the first by 2 and the second by 4 at Scale 1.
    x = x + shift;
    y = y + shift;
    z = z + shift;
    float total = 0.0f;
    float frequency = Scale;
    float amplitude = 1.0f;
    float amplitudeSum = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        total += Noise_3D(x * frequency, y * frequency, z * frequency) * amplitude;
        frequency = frequency * 2.0f;
        amplitudeSum += amplitude;
        amplitude = amplitude * persistence;
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count: three
    // octaves at persistence 0.7 divide by 1 + 0.7 + 0.49 = 2.19.
    return amplitudeSum == 0.0f ? 0.0f : total / amplitudeSum;
}
