#include "platform/kit/geometry.h"

Mat3 Mat3::Rotation(double pitch, double yaw, double roll) {
    double cp = std::cos(DegreesToRadians(pitch)), sp = std::sin(DegreesToRadians(pitch));
    double cy = std::cos(DegreesToRadians(yaw)), sy = std::sin(DegreesToRadians(yaw));
    double cr = std::cos(DegreesToRadians(roll)), sr = std::sin(DegreesToRadians(roll));
    // Ry(yaw) * Rx(pitch) * Rz(roll), multiplied out.
    return {{{cy * cr - sy * sp * sr, -cy * sr - sy * sp * cr, -sy * cp},
             {cp * sr, cp * cr, -sp},
             {sy * cr + cy * sp * sr, -sy * sr + cy * sp * cr, cy * cp}}};
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Mat3 Mat3::Transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
}

Mat3 Mat3::Inverse() const {
    const auto& a = m;
    double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    if (det == 0 || !std::isfinite(det)) return {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    double k = 1.0 / det;
    return {{{c00 * k, (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k,
              (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k},
             {c01 * k, (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k,
              (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k},
             {c02 * k, (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k,
              (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k}}};
}

bool Mat3::IsIdentity() const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1.0 : 0.0)) return false;
    return true;
}

Mat3 Mat3::WithoutScale() const {
    Mat3 r = *this;
    for (int c = 0; c < 3; ++c) {
        double length = Column(c).Length();
        if (length > 0)
            for (int i = 0; i < 3; ++i) r.m[i][c] /= length;
    }
    return r;
}

Euler EulerOf(const Mat3& r) {
    // r[1][2] = -sin(pitch); r[0][2] = -sin(yaw) cos(pitch); r[2][2] = cos(yaw) cos(pitch);
    // r[1][0] = cos(pitch) sin(roll); r[1][1] = cos(pitch) cos(roll).
    double horizontal = std::hypot(r.m[0][2], r.m[2][2]);
    Euler e;
    e.pitch = RadiansToDegrees(std::atan2(-r.m[1][2], horizontal));
    if (horizontal > 1e-9) {
        e.yaw = RadiansToDegrees(std::atan2(-r.m[0][2], r.m[2][2]));
        e.roll = RadiansToDegrees(std::atan2(r.m[1][0], r.m[1][1]));
    } else {
        // With yaw 0 the first row is (cos roll, -sin roll, 0).
        e.roll = RadiansToDegrees(std::atan2(-r.m[0][1], r.m[0][0]));
    }
    return e;
}
