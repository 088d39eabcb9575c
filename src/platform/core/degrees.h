// Trigonometry in degrees.
//
//   double s = SinDeg(30.0);           // 0.5
//   double a = ATan2Deg(1.0, -1.0);    // 135: the arc tangent takes (y, x)
//
// Double precision throughout; one conversion factor each way.
#pragma once

#include <cmath>
#include <numbers>

inline double DegreesToRadians(double degrees) {
    return degrees * (std::numbers::pi / 180.0);
}
inline double RadiansToDegrees(double radians) {
    return radians * (180.0 / std::numbers::pi);
}

inline double SinDeg(double degrees) {
    return std::sin(DegreesToRadians(degrees));
}
inline double CosDeg(double degrees) {
    return std::cos(DegreesToRadians(degrees));
}
inline double TanDeg(double degrees) {
    return std::tan(DegreesToRadians(degrees));
}
// y first, as atan2.
inline double ATan2Deg(double y, double x) {
    return RadiansToDegrees(std::atan2(y, x));
}
