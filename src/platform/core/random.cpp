#include "platform/core/random.h"

#include <cmath>

namespace {

constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int32_t kMultiplier = 48271;
constexpr std::int32_t kQ = 44488;  // kModulus / kMultiplier
constexpr std::int32_t kR = 3399;   // kModulus % kMultiplier

TRandom& BuiltIn() {
    static TRandom generator;
    return generator;
}

TRandom*& Current() {
    static TRandom* current = nullptr;
    return current;
}

}  // namespace

void TRandom::Seed(int seed) {
    std::int32_t state = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) & 0x7FFFFFFFu);
    if (state == 0 || state == 0x7FFFFFFF) state = 0x1234;
    state_ = state;
}

std::int32_t TRandom::NextState() {
    // Schrage's method: kMultiplier * state mod kModulus without 64-bit products.
    std::int32_t next = kMultiplier * (state_ % kQ) - kR * (state_ / kQ);
    if (next < 0) next += kModulus;
    state_ = next;
    return state_;
}

double TRandom::NextUnit() {
    const std::int32_t s1 = NextState();
    const std::int32_t s2 = NextState();
    const double high = static_cast<double>(s1 & 0x1FFFFFFC);
    const double low = static_cast<double>(s2 & 0x1FFFFFF8) / 134217728.0;  // 2^27
    return (high + low) / 536870912.0;                                      // 2^29
}

// Onto a range, the plain mapping: lo + (hi - lo) * r with the bounds ordered.
double TRandom::Double(double a, double b) {
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    const double value = lo + (hi - lo) * NextUnit();
    // A unit draw just below 1 can round up to the upper bound, which the range excludes.
    return value < hi || !(hi > lo) ? value : std::nextafter(hi, lo);
}

// Onto whole numbers, the plain mapping: lo + trunc(r * (hi - lo + 1)) with the bounds ordered.
int TRandom::Int(int a, int b) {
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return static_cast<int>(lo + std::trunc(NextUnit() * (hi - lo + 1.0)));
}

void SeedRandom(int seed) {
    RandomGenerator().Seed(seed);
}
double RandomDouble(double a, double b) {
    return RandomGenerator().Double(a, b);
}
int RandomInt(int a, int b) {
    return RandomGenerator().Int(a, b);
}

TRandom& RandomGenerator() {
    return Current() ? *Current() : BuiltIn();
}
void SetRandomGenerator(TRandom* generator) {
    Current() = generator;
}
