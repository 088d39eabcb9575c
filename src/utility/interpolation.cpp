/*
 * Stateless float helpers for blending between values, easing a value within a range, stepping
 * towards a target and converting angles. The trigonometric work goes through the degree-based
 * platform functions, so the radian versions convert their input first.
 */
#include "utility/interpolation.h"

#include <cmath>
#include <numbers>

#include "platform/core/degrees.h"

namespace {

// pi / 180 as a single-precision constant.
constexpr float RadiansPerDegree = 0.017453292f;

}  // namespace

// Gives exactly b at t = 1 for finite values, which Lerp need not: from 1e8 to 1, Lerp's float
// difference rounds to -1e8 and it ends at 0.
float LinearInterpolate(float a, float b, float t) {
    return a * (1 - t) + b * t;
}

float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}

float CosineInterpolate(float a, float b, float t) {
    // f rises from 0 to 1 along half a cosine wave: about 0.146 at t = 0.25 and 0.5 at t = 0.5.
    const float f = static_cast<float>(1.0 - (CosDeg(t * 180.0) + 1.0) / 2.0);
    return a * (1.0f - f) + b * f;
}

float CubicInterpolate(float p0, float p1, float p2, float p3, float t) {
    // Coefficients of t cubed, t squared, t and the constant. p + q is p0 - p1, so at t = 1 the
    // sum comes down to p2.
    const float p = (p3 - p2) - (p0 - p1);
    const float q = (p0 - p1) - p;
    const float r = p2 - p0;
    const float s = p1;
    return static_cast<float>(p * std::pow(t, 3.0) + q * (static_cast<double>(t) * t) + r * t + s);
}

float HermiteInterpolate(float y0, float y1, float y2, float y3, float mu, float tension,
                         float bias) {
    const float mu2 = mu * mu;
    const float mu3 = mu2 * mu;
    // a0 and a3 weigh the end points y1 and y2 and add up to 1; a1 and a2 weigh the tangents and
    // are 0 at both ends, so the curve meets y1 and y2 whatever the tension and bias.
    const float a0 = 2 * mu3 - 3 * mu2 + 1;
    const float a1 = mu3 - 2 * mu2 + mu;
    const float a2 = mu3 - mu2;
    const float a3 = 3 * mu2 - 2 * mu3;
    const float tangent = (1 + bias) * (1 - tension) / 2;
    const float partial = a0 * y1 + tangent * (a1 * (y2 - y0) + a2 * (y3 - y1));
    return partial + a3 * y2;
}

float EaseValue(float value, float start, float end, int type, float amount) {
    const float v = value - start;
    const float range = end - start;
    // Maps the range to 0..90 degrees. For 5 in 0..10 the angle is 45, and types 1, 2 and 3 give
    // about 7.07, 2.93 and 5.
    const float angle = range != 0.0f ? v / range * 90.0f : 0.0f;
    float eased = v;
    if (type <= 1)
        eased = static_cast<float>(CosDeg(angle - 90.0) * range);
    else if (type == 2)
        eased = static_cast<float>((1.0 - CosDeg(angle)) * range);
    else if (type == 3)
        eased = static_cast<float>(CosDeg(angle - 90.0) * SinDeg(angle) * range);
    if (amount == 1.0f) return start + eased;
    return start + v - amount * (v - eased);
}

float ApproachValue(float target, float current, int steps) {
    if (steps < 2) return target;
    // With steps counted down by one per call the moves are equal: 0 to 10 in 4 steps goes 2.5, 5,
    // 7.5, 10. With a fixed count the value closes in by ever smaller moves.
    return current - (current - target) / static_cast<float>(steps);
}

// The direction from the first point to the second, in degrees: 0 along positive x, 90 along
// positive y.
float PointAngle(float x1, float y1, float x2, float y2) {
    return static_cast<float>(ATan2Deg(y2 - y1, x2 - x1));
}

float DegToRad(float degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

// Radians become degrees for the degree functions.
float CosRad(float radians) {
    return static_cast<float>(CosDeg(radians / static_cast<double>(RadiansPerDegree)));
}

float SinRad(float radians) {
    return static_cast<float>(SinDeg(radians / static_cast<double>(RadiansPerDegree)));
}
