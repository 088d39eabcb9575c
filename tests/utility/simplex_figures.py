#!/usr/bin/env python3
# The figures of MixedTable (simplex_test.cpp): the simplex noise worked out in single
# precision, every operation rounded to a float, with the table of that test, independently of
# the program's code. Prints the 2D and 3D values and the fractal sums.
import math
import struct


def f(x):
    return struct.unpack("f", struct.pack("f", x))[0]


F2, G2 = f(0.5 * (math.sqrt(3.0) - 1.0)), f((3.0 - math.sqrt(3.0)) / 6.0)
F3, G3 = f(1.0 / 3.0), f(1.0 / 6.0)
GRAD = [(1, 1, 0), (-1, 1, 0), (1, -1, 0), (-1, -1, 0), (1, 0, 1), (-1, 0, 1), (1, 0, -1),
        (-1, 0, -1), (0, 1, 1), (0, -1, 1), (0, 1, -1), (0, -1, -1)]
# Not a permutation, and its upper half is no copy of the lower one.
PERM = [(i * 97 + 31 + (i >> 8) * 50) % 256 for i in range(512)]
MOD12 = [p % 12 for p in PERM]


def fast_floor(x):
    return int(x) if x > 0 else int(f(x - 1.0))


def dot(g, *xs):
    total = f(g[0] * xs[0])
    for gc, x in zip(g[1:len(xs)], xs[1:]):
        total = f(total + f(gc * x))
    return total


def corner(limit, xs, g):
    t = limit
    for x in xs:
        t = f(t - f(x * x))
    return 0.0 if t < 0 else f(f(f(t * t) * f(t * t)) * dot(g, *xs))


def noise_2d(xin, yin):
    s = f(f(xin + yin) * F2)
    i, j = fast_floor(f(xin + s)), fast_floor(f(yin + s))
    t = f(float(i + j) * G2)
    x0, y0 = f(xin - f(i - t)), f(yin - f(j - t))
    i1, j1 = (1, 0) if x0 > y0 else (0, 1)
    corners = [(x0, y0), (f(f(x0 - i1) + G2), f(f(y0 - j1) + G2)),
               (f(f(x0 - 1.0) + f(2.0 * G2)), f(f(y0 - 1.0) + f(2.0 * G2)))]
    ii, jj = i & 255, j & 255
    gis = [MOD12[ii + PERM[jj]], MOD12[ii + i1 + PERM[jj + j1]], MOD12[ii + 1 + PERM[jj + 1]]]
    n = [corner(0.5, c, GRAD[g]) for c, g in zip(corners, gis)]
    return f(70.0 * f(f(n[0] + n[1]) + n[2]))


def noise_3d(xin, yin, zin):
    s = f(f(f(xin + yin) + zin) * F3)
    i, j, k = fast_floor(f(xin + s)), fast_floor(f(yin + s)), fast_floor(f(zin + s))
    t = f(float(i + j + k) * G3)
    x0, y0, z0 = f(xin - f(i - t)), f(yin - f(j - t)), f(zin - f(k - t))
    if x0 >= y0:
        o = (1, 0, 0, 1, 1, 0) if y0 >= z0 else (1, 0, 0, 1, 0, 1) if x0 >= z0 else \
            (0, 0, 1, 1, 0, 1)
    else:
        o = (0, 0, 1, 0, 1, 1) if y0 < z0 else (0, 1, 0, 0, 1, 1) if x0 < z0 else \
            (0, 1, 0, 1, 1, 0)
    offsets = [(0, 0, 0), o[:3], o[3:], (1, 1, 1)]
    ii, jj, kk = i & 255, j & 255, k & 255
    total = 0.0
    for n, (di, dj, dk) in enumerate(offsets):
        g = MOD12[ii + di + PERM[jj + dj + PERM[kk + dk]]]
        shift = f(n * G3)
        xs = [f(f(c - d) + shift) for c, d in zip((x0, y0, z0), (di, dj, dk))] if n < 3 else \
            [f(f(c - 1.0) + f(3.0 * G3)) for c in (x0, y0, z0)]
        v = corner(f(0.6), xs, GRAD[g])
        total = v if n == 0 else f(total + v)
    return f(32.0 * total)


def noise_fractal(x, y, z, seed=1, octaves=7, scale=1.0, persistence=f(0.7)):
    shift = float(seed + 1)
    x, y, z = f(x + shift), f(y + shift), f(z + shift)
    total, frequency, amplitude, amplitudes = 0.0, scale, 1.0, 0.0
    for _ in range(octaves):
        total = f(total + f(noise_3d(f(x * frequency), f(y * frequency), f(z * frequency)) *
                            amplitude))
        frequency, amplitudes = f(frequency * 2.0), f(amplitudes + amplitude)
        amplitude = f(amplitude * persistence)
    return f(total / amplitudes)


if __name__ == "__main__":
    for p in [(0.25, 0.1), (3.7, -1.2), (-5.3, 8.9), (300.5, -260.25), (0.6, 0.9)]:
        print("2D", p, repr(noise_2d(*map(f, p))))
    for p in [(0.37, 0.21, 0.08), (1.33, 2.05, -0.81), (-3.15, 0.02, 4.41), (5.04, -7.12, 2.29),
              (10.09, 0.44, -20.26), (1.87, 2.26, -7.82), (260.4, -300.7, 512.9)]:
        print("3D", p, repr(noise_3d(*map(f, p))))
    print("fractal", repr(noise_fractal(f(0.3), f(1.7), f(-2.2))))
    print("fractal, seed 4, 3 octaves of 0.5",
          repr(noise_fractal(f(0.3), f(1.7), f(-2.2), seed=4, octaves=3, scale=0.5)))
