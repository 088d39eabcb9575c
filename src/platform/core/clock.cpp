/*
 * Reads a steady millisecond clock and sleeps, each through a replaceable function held in a
 * static. An empty function selects the real clock or sleep. The statics have no lock.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

std::function<int()>& Source() {
    static std::function<int()> source;
    return source;
}

std::function<void(int)>& Sink() {
    static std::function<void(int)> sink;
    return sink;
}

}  // namespace

int Millisecs() {
    if (const auto& source = Source()) return source();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Keeps the low 32 bits, so 2^31 ms reads as -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

void Delay(int milliseconds) {
    // The sink also sees zero and negative delays, which sleeping skips.
    if (const auto& sink = Sink()) {
        sink(milliseconds);
        return;
    }
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetMillisecsSource(std::function<int()> source) {
    Source() = std::move(source);
}

void SetDelaySink(std::function<void(int)> sink) {
    Sink() = std::move(sink);
}
