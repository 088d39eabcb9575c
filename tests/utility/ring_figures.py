#!/usr/bin/env python3
# The checksums of the glow and fade pixmaps (pixmap_generators_test.cpp), drawn ring by ring
# from the generators' description, independently of the program's code: the angle steps by 0.1
# in single precision, the sine and cosine are taken in double precision of degrees.
import math
import struct


def f(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def ring_angles():
    angle, angles = 0.0, []
    while angle <= 360.0:
        angles.append(angle)
        angle = f(angle + f(0.1))
    return angles


TURNS = [(math.sin(a * (math.pi / 180.0)), math.cos(a * (math.pi / 180.0))) for a in ring_angles()]


def draw_ring(pixels, centre, i, colour):
    for s, c in TURNS:
        pixels[int(centre + c * i) * 512 + int(centre + s * i)] = colour


def glow():
    pixels = [0xFFFFFFFF] * (512 * 512)
    for i in range(256):
        v = max(0, min(255, int(i * 1.0 / math.exp((255 - i) * f(0.001)))))
        draw_ring(pixels, 255.0, i, v * 0x01010101)
    return pixels


def fade():
    pixels = [0] * (512 * 512)  # the corners the rings leave as the new pixmap has them
    for i in range(256):
        draw_ring(pixels, 256.0, i, min(255 - i, 255) * 0x01010101)
    return pixels


def checksum(pixels):
    """The sum of every ARGB pixel times its row-major position + 1, modulo 2^64."""
    return sum(p * (n + 1) for n, p in enumerate(pixels)) % (1 << 64)


if __name__ == "__main__":
    print("glow 0x%016X, fade 0x%016X" % (checksum(glow()), checksum(fade())))
