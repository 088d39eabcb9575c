// What the benchmarks measure beside the wall time, and how they sum up rounds: the variants of
// a figure run interleaved, round after round, so that a change of the machine's load moves
// all of them alike; each round gives one median per variant, and a figure is the median of
// those with their min and max.
//
//   const LoadAverage before = ReadLoadAverage();
//   const ThreadCpu start = ReadThreadCpu();   // this thread, and llvmpipe's rasterisers
//   ... frames ...
//   const ThreadCpu used = ReadThreadCpu() - start;
//   const Spread s = SpreadOf(roundMedians);   // s.median, s.min, s.max
#pragma once

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

struct LoadAverage {
    double one = 0, five = 0, fifteen = 0;
};

inline LoadAverage ReadLoadAverage() {
    LoadAverage load;
    std::ifstream("/proc/loadavg") >> load.one >> load.five >> load.fifteen;
    return load;
}

inline void PrintLoadAverage(const char* when) {
    const LoadAverage load = ReadLoadAverage();
    std::printf("load average %s: %.2f %.2f %.2f\n", when, load.one, load.five, load.fifteen);
}

// CPU time in ms: of the calling thread, and of all the rasteriser threads of the process
// (named llvmpipe-N by Mesa).
struct ThreadCpu {
    double main = 0, rasterisers = 0;
    int rasteriser_threads = 0;

    ThreadCpu operator-(const ThreadCpu& b) const {
        return {main - b.main, rasterisers - b.rasterisers, rasteriser_threads};
    }
};

// Linux gives every thread of the process a CPU clock by its id.
inline double ThreadCpuMs(long tid) {
    const clockid_t clock = static_cast<clockid_t>((~static_cast<unsigned long>(tid) << 3) | 6);
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline ThreadCpu ReadThreadCpu() {
    ThreadCpu cpu;
    const long self = syscall(SYS_gettid);
    cpu.main = ThreadCpuMs(self);
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return cpu;
    while (const dirent* entry = readdir(tasks)) {
        const long tid = std::atol(entry->d_name);
        if (tid <= 0 || tid == self) continue;
        std::string name;
        std::ifstream("/proc/self/task/" + std::string(entry->d_name) + "/comm") >> name;
        if (name.rfind("llvmpipe", 0) != 0) continue;
        cpu.rasterisers += ThreadCpuMs(tid);
        ++cpu.rasteriser_threads;
    }
    closedir(tasks);
    return cpu;
}

inline double MedianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Spread {
    double median = 0, min = 0, max = 0;
};

inline Spread SpreadOf(const std::vector<double>& values) {
    if (values.empty()) return {};
    return {MedianOf(values), *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end())};
}
