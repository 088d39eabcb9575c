/*
 * Builds a click from two decaying parts, filtered noise and a sine, and stores samples as a WAVE
 * file. The wave is made in floating point first, because its peak must be known before it can be
 * scaled to 16 bits. WriteWav takes any mono samples with their rate and writes each header number
 * through Put.
 */
#include "click_sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "noise.h"
#include "shapes.h"

// 30 ms: a bright strike (noise through a resonance near 3.4 kHz) over a short wooden knock.
std::vector<std::int16_t> SynthesizeClick() {
    // 44100 * 30 / 1000 = 1323 samples; multiplying first keeps the integer division exact.
    constexpr int kSamples = kClickRate * 30 / 1000;
    const float w = 2.0f * kPi * 3400.0f / kClickRate;
    // Must stay below 1 or the resonance would grow instead of dying away; at 0.985 it halves
    // about every 46 samples, or 1 ms.
    const float pole = 0.985f;
    float y1 = 0.0f, y2 = 0.0f;
    std::vector<float> wave(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / kClickRate;
        const float noise = 2.0f * Hash01(i, 0, 101u) - 1.0f;
        const float strike =
            noise * std::exp(-t / 0.0015f) + 2.0f * pole * std::cos(w) * y1 - pole * pole * y2;
        y2 = y1;
        y1 = strike;
        const float knock = std::sin(2.0f * kPi * 620.0f * t) * std::exp(-t / 0.004f);
        // Rises from 0 over the first 0.2 ms, about 9 samples, so the wave does not start with a
        // jump.
        const float attack = std::min(1.0f, t / 0.0002f);
        const float tail = 1.0f - SmoothStep(0.024f, 0.030f, t);
        wave[i] = (0.08f * strike + 0.5f * knock) * attack * tail;
    }
    float peak = 0.0f;
    for (const float s : wave) peak = std::max(peak, std::fabs(s));
    std::vector<std::int16_t> samples(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(wave[i] / peak * 0.8f * 32767.0f));
    }
    return samples;
}

namespace {

// Writes the lowest byte first, as RIFF needs on any host: 44100 (0xAC44) in 4 bytes becomes 44 AC
// 00 00.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int rate) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes "WAVE", 24 of format chunk, 8 of data
    // header, then the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);  // format chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
    Put(out, 2, 2);                                     // bytes per frame
    Put(out, 16, 2);                                    // bits per sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (const std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
    // Closing flushes the buffer, so the check below also catches a write that fails only now.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
