// The Space key's search for a large star: draw giants, each seeded from the millisecond clock,
// until the display radius sqrt(r) / 1000 × log10(sqrt(r)) exceeds 100.
//
// Each candidate takes the time that one draw takes on this machine (measured first), and a
// simulated clock advances by that much per candidate. Prints how many candidates and how many
// simulated milliseconds the search needs from many clock values. A figure, not a test.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "starsystem/tsystem.h"

namespace {

// The clock the draws read: a start value plus the simulated time, wrapping like the real one.
struct SimulatedClock {
    int start = 0;
    std::int64_t elapsedNs = 0;
    int Now() const {
        return static_cast<int>(static_cast<std::uint32_t>(start) +
                                static_cast<std::uint32_t>(elapsedNs / 1000000));
    }
};

SimulatedClock simulated;

// One candidate, as the system switch makes it: a new system with the giant flag forced.
float DrawGiantRadius(int index) {
    CurrentSystem = std::make_shared<TSystem>();
    CurrentSystem->id = index;
    CurrentSystem->NewRandomSystem();
    CurrentSystem->Giant = 1;
    CurrentSystem->CalcSystem();
    const double r = CurrentSystem->Radius;
    return static_cast<float>(std::sqrt(r) / 1000 * std::log10(std::sqrt(r)));
}

struct Outcome {
    long long candidates = 0;
    double ms = 0;
    bool operator==(const Outcome&) const = default;
};

// The loop from one clock value. Draws within the same millisecond repeat the same star, so
// with skip set the candidates that follow a failed one in its millisecond are counted without
// being drawn again; without it every candidate is drawn.
Outcome Search(int start, std::int64_t costNs, bool skip) {
    simulated = {start, 0};
    Outcome outcome;
    int index = 1;
    for (;;) {
        const std::int64_t msSinceStart = simulated.elapsedNs / 1000000;
        ++outcome.candidates;
        const bool large = DrawGiantRadius(++index) > 100;
        simulated.elapsedNs += costNs;
        if (large) break;
        if (!skip) continue;
        // The rest of this millisecond, up to the first candidate that starts in the next one.
        const std::int64_t left = (msSinceStart + 1) * 1000000 - simulated.elapsedNs;
        if (left > 0) {
            const std::int64_t more = (left + costNs - 1) / costNs;
            outcome.candidates += more;
            index += static_cast<int>(more);
            simulated.elapsedNs += more * costNs;
        }
    }
    outcome.ms = static_cast<double>(simulated.elapsedNs) / 1e6;
    return outcome;
}

double CostPerCandidateNs() {
    constexpr int kDraws = 20000;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kDraws; ++i) {
        simulated = {i * 7919, 0};
        DrawGiantRadius(i);
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - begin).count() / kDraws;
}

template <typename T>
T Percentile(std::vector<T> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

}  // namespace

int main() {
    SetMillisecsSource([] { return simulated.Now(); });
    TSystem::Init();
    TSystem::SetStar(1);

    const auto cost = std::max<std::int64_t>(1, std::llround(CostPerCandidateNs()));
    std::printf("space_key_bench: one candidate takes %lld ns here\n",
                static_cast<long long>(cost));

    // The share of clock values whose forced giant is large enough.
    constexpr int kSamples = 200000;
    int large = 0;
    for (int i = 0; i < kSamples; ++i) {
        simulated = {static_cast<int>(static_cast<std::uint32_t>(i) * 21473u), 0};
        large += DrawGiantRadius(i) > 100;
    }
    std::printf("clock values giving a large star: %d of %d (1 in %.1f)\n", large, kSamples,
                static_cast<double>(kSamples) / large);

    // Start values spread over the whole 32-bit range of the clock.
    constexpr int kRuns = 2000;
    std::vector<long long> candidates;
    std::vector<double> ms;
    std::vector<int> starts;
    for (int run = 0; run < kRuns; ++run) {
        const int start = static_cast<int>(12345u + static_cast<std::uint32_t>(run) * 2147483u);
        const Outcome outcome = Search(start, cost, true);
        candidates.push_back(outcome.candidates);
        ms.push_back(outcome.ms);
        starts.push_back(start);
    }

    // The counted search against the search that draws every candidate, on short runs.
    int checked = 0, equal = 0;
    for (int run = 0; run < kRuns && checked < 10; ++run) {
        if (ms[run] > 300) continue;
        ++checked;
        equal += Search(starts[run], cost, false) == Outcome{candidates[run], ms[run]};
    }

    std::printf("runs: %d start values over the clock's range\n", kRuns);
    std::printf("candidates:     median %lld, 90th percentile %lld, maximum %lld\n",
                Percentile(candidates, 0.5), Percentile(candidates, 0.9),
                *std::max_element(candidates.begin(), candidates.end()));
    std::printf("simulated ms:   median %.1f, 90th percentile %.1f, maximum %.1f\n",
                Percentile(ms, 0.5), Percentile(ms, 0.9), *std::max_element(ms.begin(), ms.end()));
    std::printf("check: %d of %d short runs give the same figures when every candidate is drawn\n",
                equal, checked);
    SetMillisecsSource(nullptr);
    return 0;
}
