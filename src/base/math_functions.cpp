/*
 * Maps, limits, wraps and compares numbers without keeping any state, so calls can come in any
 * order.
 */
#include "base/math_functions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/numeric.h"

float MapRange(float v, float inMin, float inMax, float outMin, float outMax, int clamp) {
    const double ratio = (static_cast<double>(v) - inMin) / (static_cast<double>(inMax) - inMin);
    double result = outMin + ratio * (static_cast<double>(outMax) - outMin);
    if (clamp != 0) {
        // The output range may run downwards, as from 1 to 0, but std::clamp needs its lower bound
        // first.
        const double lo = std::min(outMin, outMax);
        const double hi = std::max(outMin, outMax);
        result = std::clamp(result, lo, hi);
    }
    return static_cast<float>(result);
}

int Trunc(float x) {
    return TruncToInt(x >= 0 ? std::floor(static_cast<double>(x))
                             : std::ceil(static_cast<double>(x)));
}

int ArrayMinMax(const std::vector<int>& values, int which) {
    if (values.empty()) return 0;
    // Sorts a copy, so the caller's order stays.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return which == 0 ? sorted.front() : sorted.back();
}

float MinFloat(float a, float b) {
    return a >= b ? b : a;
}
float MaxFloat(float a, float b) {
    return a <= b ? b : a;
}

int ClampInt(int v, int lo, int hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

float ClampFloat(float v, float lo, float hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

// Adds or takes off range once: with lo 0 and range 360, 370 becomes 10, but 800 becomes 440.
float Wrap(float v, float lo, float range) {
    if (v < lo) return static_cast<float>(static_cast<double>(v) + range);
    if (static_cast<double>(v) > static_cast<double>(lo) + range)
        return static_cast<float>(static_cast<double>(v) - range);
    return v;
}

int InRange(float v, float lo, float hi) {
    // lo counts as inside and hi does not, so adjoining ranges share no value.
    return lo <= v && v < hi ? 1 : 0;
}

double BodeDistance(int n) {
    // n = 3 gives about 0.4 + 0.3 * 2 = 1.0, n = 4 about 1.6.
    return static_cast<double>(0.4f) + static_cast<double>(0.3f) * std::pow(2.0, n - 2);
}

double Frac(double x) {
    // floor keeps the result from going negative: -0.25 gives 0.75.
    return x - std::floor(x);
}

float Step(float v, float lo, float hi) {
    return v >= lo && v > hi ? 1.0f : 0.0f;
}

float Mix(float a, float b, float t) {
    return static_cast<float>(static_cast<double>(a) * t + static_cast<double>(b) * (1.0 - t));
}
