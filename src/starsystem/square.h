// Squares as products. A compiler turns pow(x, 2) into x * x only when it optimises, and the
// library's pow may round the square differently, so a square written as a power would give
// other last digits in an unoptimised build.
#pragma once

constexpr double Square(double x) {
    return x * x;
}
