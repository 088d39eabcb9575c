// Trigonometry in degrees, computed in double precision as the scene's formulas are written.
#pragma once

#include <cmath>

inline double SinDeg(double degrees) {
    return std::sin(degrees * (3.14159265358979323846 / 180.0));
}
inline double CosDeg(double degrees) {
    return std::cos(degrees * (3.14159265358979323846 / 180.0));
}
inline double TanDeg(double degrees) {
    return std::tan(degrees * (3.14159265358979323846 / 180.0));
}
// y first, as atan2.
inline double ATan2Deg(double y, double x) {
    return std::atan2(y, x) * (180.0 / 3.14159265358979323846);
}
