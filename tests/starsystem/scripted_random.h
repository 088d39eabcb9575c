// Stand-ins for the random generator and the clock, installed for the lifetime of the object.
//
// ScriptedRandom records every call (kind and bounds) and answers from its script in order;
// with the script used up it falls back to the built-in generator's own draws.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/random.h"

struct Draw {
    char kind;  // 'S' seed (a = the seed), 'D' real, 'I' integer
    double a;
    double b;
    bool operator==(const Draw&) const = default;
};

inline Draw SeedCall(int seed) {
    return {'S', static_cast<double>(seed), 0};
}
inline Draw RealCall(double a, double b) {
    return {'D', a, b};
}
inline Draw IntCall(int a, int b) {
    return {'I', static_cast<double>(a), static_cast<double>(b)};
}

class ScriptedRandom : public TRandom {
  public:
    explicit ScriptedRandom(std::deque<double> script = {}) : script_(std::move(script)) {
        SetRandomGenerator(this);
    }
    ~ScriptedRandom() override { SetRandomGenerator(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void Seed(int seed) override {
        draws.push_back(SeedCall(seed));
        TRandom::Seed(seed);
    }
    double Double(double a, double b) override {
        draws.push_back(RealCall(a, b));
        return script_.empty() ? TRandom::Double(a, b) : Next();
    }
    int Int(int a, int b) override {
        draws.push_back(IntCall(a, b));
        return script_.empty() ? TRandom::Int(a, b) : static_cast<int>(Next());
    }
    void Add(std::initializer_list<double> answers) {
        script_.insert(script_.end(), answers.begin(), answers.end());
    }

    std::vector<Draw> draws;

  private:
    double Next() {
        const double value = script_.front();
        script_.pop_front();
        return value;
    }
    std::deque<double> script_;
};

class FixedClock {
  public:
    explicit FixedClock(int ms) : ms_(ms) {
        SetMillisecsSource([this] { return ms_; });
    }
    ~FixedClock() { SetMillisecsSource(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void Set(int ms) { ms_ = ms; }

  private:
    int ms_;
};
