// Small shaping functions shared by the painters.
#pragma once

#include <algorithm>
#include <cmath>

inline constexpr float kPi = 3.14159265358979323846f;

inline float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Falls smoothly from 1 to 0 between the radii from and to, and stays 0 beyond: keeps a
// clamped texture black at its border.
inline float EdgeWindow(float r, float from, float to) {
    return 1.0f - SmoothStep(from, to, r);
}
