// Vectors, rotations and affine transforms of the 3D kit, in double precision.
//
//   Mat3 r = Mat3::Rotation(pitch, yaw, roll);   // degrees: roll about z, then pitch, then yaw
//   Affine world = parent * Affine{r, position}; // parent space <- local space
//   Vec3 p = world.Point({0, 0, 1});
//
// Kit coordinates are left-handed: +x right, +y up, +z forward. Positive yaw turns +z towards
// -x, positive pitch turns +z towards -y, positive roll turns +x towards +y. Matrices act on
// column vectors; m[row][column].
#pragma once

#include <cmath>

#include "platform/core/degrees.h"

struct Vec3 {
    double x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double Length() const { return std::sqrt(Dot(*this)); }
    bool operator==(const Vec3&) const = default;
    // The unit vector; a zero vector stays zero.
    Vec3 Normalized() const {
        double length = Length();
        return length > 0 ? *this * (1.0 / length) : *this;
    }
};

struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Mat3 Rotation(double pitch, double yaw, double roll);
    static Mat3 Scale(const Vec3& s) { return {{{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}}}; }

    Vec3 operator*(const Vec3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 operator*(const Mat3& o) const;
    Vec3 Column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
    double Determinant() const {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
    bool operator==(const Mat3&) const = default;
    Mat3 Transposed() const;
    // The inverse; a singular matrix gives the zero matrix.
    Mat3 Inverse() const;
    bool IsIdentity() const;
    // The same matrix with unit columns: the rotation of a rotation times a scale.
    Mat3 WithoutScale() const;
};

// Pitch, yaw and roll of a rotation matrix, in degrees. Straight up or down the yaw is 0 and
// the whole turn about the vertical is in the roll.
struct Euler {
    double pitch = 0, yaw = 0, roll = 0;
};
Euler EulerOf(const Mat3& rotation);

// linear * v + translation: the map from a local space into its parent's.
struct Affine {
    Mat3 linear;
    Vec3 translation;

    Vec3 Point(const Vec3& p) const { return linear * p + translation; }
    Vec3 Vector(const Vec3& v) const { return linear * v; }
    bool operator==(const Affine&) const = default;
    Affine operator*(const Affine& o) const {
        return {linear * o.linear, linear * o.translation + translation};
    }
    Affine Inverse() const {
        Mat3 inverse = linear.Inverse();
        return {inverse, (inverse * translation) * -1.0};
    }
};
