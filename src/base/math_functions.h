// Mapping, clamping, wrapping and testing single numbers.
//
// Floats in and out; the arithmetic runs in double precision and is rounded on return.
#pragma once

#include <vector>

// outMin + (v - inMin) / (inMax - inMin) * (outMax - outMin); with clamp != 0 the result is
// held within the output range.
float MapRange(float v, float inMin, float inMax, float outMin, float outMax, int clamp);
int Trunc(float x);
// The smallest (which = 0) or largest element of a non-empty array; 0 for an empty one.
int ArrayMinMax(const std::vector<int>& values, int which);
float MinFloat(float a, float b);
float MaxFloat(float a, float b);
// v lowered to hi, then raised to lo: lo wins when lo > hi.
int ClampInt(int v, int lo, int hi);
float ClampFloat(float v, float lo, float hi);
// One step of wrapping into [lo, lo + range].
float Wrap(float v, float lo, float range);
int InRange(float v, float lo, float hi);
double BodeDistance(int n);
double Frac(double x);
float Step(float v, float lo, float hi);
// a weighted by t: Mix(a, b, 1) = a.
float Mix(float a, float b, float t);
