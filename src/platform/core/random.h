// The process-wide random generator.
//
//   SeedRandom(42);
//   double r = RandomDouble(0.0, 1.0);   // in [smaller, larger) of the two bounds
//   int n = RandomInt(1, 6);             // both bounds included, also when a > b
//
// Park-Miller minimal standard with multiplier 48271 and modulus 2^31 - 1 (Schrage's method).
// The order of draws is part of the program's behaviour: draw once per statement, since C++
// leaves the order of a call's arguments open.
//
// Tests put a generator of their own in place of the built-in one (to script or record the
// draws) with SetRandomGenerator, and restore the built-in one with SetRandomGenerator(nullptr).
#pragma once

#include <cstdint>

class TRandom {
  public:
    virtual ~TRandom() = default;
    virtual void Seed(int seed);
    virtual double Double(double a, double b);
    virtual int Int(int a, int b);

    // The raw generator, for tests and the reference check against std::minstd_rand.
    std::int32_t NextState();
    // A real draw in [0, 1) from two successive states.
    double NextUnit();
    std::int32_t State() const { return state_; }

  private:
    std::int32_t state_ = 0x1234;
};

void SeedRandom(int seed);
double RandomDouble(double a, double b);
int RandomInt(int a, int b);

TRandom& RandomGenerator();
// nullptr restores the built-in generator. The generator given is not owned.
void SetRandomGenerator(TRandom* generator);
