// Interpolation, easing and angle helpers on Floats; angles in degrees unless named Rad.
//
//   float h = LinearInterpolate(2, 4, 0.25f);       // 2.5, as Lerp(2, 4, 0.25f)
//   float e = EaseValue(5, 0, 10, 1, 1);            // about 7.07: a sine ease over 0..10
//
// Every function is pure and defined for every input.
#pragma once

float LinearInterpolate(float a, float b, float t);
float Lerp(float a, float b, float t);
float CosineInterpolate(float a, float b, float t);
// Runs from p1 at t = 0 to p2 at t = 1.
float CubicInterpolate(float p0, float p1, float p2, float p3, float t);
// Tension 1 ignores y0 and y3; bias scales both tangents by (1 + bias).
float HermiteInterpolate(float y0, float y1, float y2, float y3, float mu, float tension,
                         float bias);
// type <= 1 sine (fast start), 2 one minus cosine (slow start), 3 sine squared, >= 4 linear;
// amount blends between value (0) and the eased value (1). An empty range (start = end) has no
// eased offset: the types below 4 give start + (1 - amount) (value - start).
float EaseValue(float value, float start, float end, int type, float amount);
// One step of 1/steps of the remaining distance; steps below 2 jump to the target.
float ApproachValue(float target, float current, int steps);
float PointAngle(float x1, float y1, float x2, float y2);
float DegToRad(float degrees);
float CosRad(float radians);
float SinRad(float radians);
