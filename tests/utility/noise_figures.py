#!/usr/bin/env python3
# The figures of MixedTable (simplex_test.cpp), MixedTables (value_noise_test.cpp) and the
# noise strip with noise (pixmap_generators_test.cpp): the simplex and value noise worked out in
# single precision, every operation rounded to a float, with the tables of those tests
# (noise_tables.h), independently of the program's code.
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


# The value noise's tables: a permutation in both halves, and values that differ from their
# neighbours.
VALUE_PERM = [(i * 97 + 31) % 256 for i in range(256)] * 2 + [0]
VALUES = [f(((i * 37) % 101) / 50.0 - 1.0) for i in range(512)]


def fade(t):
    return f(f(f(t * t) * t) * f(f(t * f(f(t * 6) - 15)) + 10))


def lerp(t, a, b):
    return f(a + f(t * f(b - a)))


def noise3(x, y, z, seed):
    cells = []
    for c in (x, y, z):
        c = f(c + float(seed))
        cells.append((math.floor(c) & 255, f(c - math.floor(c))))
    (X, fx), (Y, fy), (Z, fz) = cells
    u, v, w = fade(fx), fade(fy), fade(fz)
    P, V = VALUE_PERM, VALUES
    A = P[X] + Y
    AA, AB = P[A] + Z, P[A + 1] + Z
    B = P[X + 1] + Y
    BA, BB = P[B] + Z, P[B + 1] + Z
    return lerp(w, lerp(v, lerp(u, V[AA], V[BA]), lerp(u, V[AB], V[BB])),
                lerp(v, lerp(u, V[AA + 1], V[BA + 1]), lerp(u, V[AB + 1], V[BB + 1])))


def turbulence(x, y, z, size, seed, first, last):
    x, y, z = f(x + seed), f(y + seed), f(z + seed)
    total, initial = 0.0, size
    for _ in range(first):
        size = f(size / 2.0)
    while size >= 1.0 and last > first:
        total = f(total + f(noise3(f(x / size), f(y / size), f(z / size), seed) * size))
        size = f(size / 2.0)
        last -= 1
    return f(total / initial)


def map_range(v, in_min, in_max, out_min, out_max):
    return f(out_min + (v - in_min) / (in_max - in_min) * (out_max - out_min))


def clamp(v, lo, hi):
    return max(lo, min(v, hi))


def blend(a, b, mode):
    a, b = clamp(a, 0, 255), clamp(b, 0, 255)
    if mode == "Multiply":
        return (a * b) >> 6
    if mode == "Lighten":
        return max(a, b)
    c = (a * b) >> 8  # Softlight
    s = 255 - (((255 - a) * (255 - b)) >> 8)
    return c + ((a * (s - c)) >> 8)


def noise_strip_pixel(i, count, seed, x_scale, fade):
    """The ARGB pixel of column i of the noise strip, with the value noise's tables above."""
    px = f(float(i) * x_scale)

    def band(size, last, lo, hi):
        return clamp(int(map_range(turbulence(px, 0.0, 0.0, size, seed, 0, last), f(-0.7),
                                   f(0.7), lo, hi)), 0, 255)

    fg, g, h = band(128.0, 3, 64.0, 192.0), band(32.0, 5, 96.0, 255.0), band(1.0, 7, 0.0, 64.0)
    rise = int(map_range(float(i), 0.0, f(count * fade), 0.0, 255.0))
    fall = int(map_range(float(i), float(count), f(count * fade), 0.0, 255.0))
    m = blend(clamp(blend(rise, fall, "Multiply"), 0, 255), fg, "Multiply")
    grey = blend(blend(m, g, "Softlight"), h, "Lighten")
    return (m & 255) << 24 | grey << 16 | grey << 8 | grey


if __name__ == "__main__":
    for p in [(0.25, 0.1), (3.7, -1.2), (-5.3, 8.9), (300.5, -260.25), (0.6, 0.9)]:
        print("2D", p, repr(noise_2d(*map(f, p))))
    for p in [(0.37, 0.21, 0.08), (1.33, 2.05, -0.81), (-3.15, 0.02, 4.41), (5.04, -7.12, 2.29),
              (10.09, 0.44, -20.26), (1.87, 2.26, -7.82), (260.4, -300.7, 512.9)]:
        print("3D", p, repr(noise_3d(*map(f, p))))
    print("fractal", repr(noise_fractal(f(0.3), f(1.7), f(-2.2))))
    print("fractal, seed 4, 3 octaves of 0.5",
          repr(noise_fractal(f(0.3), f(1.7), f(-2.2), seed=4, octaves=3, scale=0.5)))
    for p in [(1.3, 2.7, 0.4, 0), (-7.25, 0.6, 13.9, 5), (250.8, -3.3, 2.05, -2)]:
        print("value noise", p, repr(noise3(f(p[0]), f(p[1]), f(p[2]), p[3])))
    print("turbulence", repr(turbulence(f(300.0), f(40.0), f(5.0), 128.0, 3, 0, 3)))
    print("turbulence, halved once", repr(turbulence(f(17.5), f(2.0), f(1.0), 16.0, 9, 1, 7)))
    print("noise strip of 64, seed 40, x scale 0.37, fade 0.5:",
          ", ".join("%d: 0x%08X" % (i, noise_strip_pixel(i, 64, 40, f(0.37), f(0.5)))
                    for i in (0, 1, 2, 3, 4, 10, 30, 57, 59, 60, 61, 62, 63)))
