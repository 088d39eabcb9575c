// What every sound a decoder gives from fuzzed bytes must hold.
#pragma once

#include <memory>

#include "platform/audio/audio_sample.h"

inline void CheckDecodedSample(const std::shared_ptr<const TAudioSample>& sample) {
    // Null passes, because a decoder may refuse its bytes.
    if (!sample) return;
    if (sample->channels != 1 && sample->channels != 2) __builtin_trap();
    if (sample->rate < kMinSampleRate || sample->rate > kMaxSampleRate) __builtin_trap();
    if (sample->samples.empty() || sample->samples.size() % sample->channels != 0) __builtin_trap();
    if (sample->Frames() > kMaxSampleFrames) __builtin_trap();
    // The range test is written as a negation so that NaN traps too: every comparison with NaN is
    // false, so value < -1 || value > 1 would let it by.
    for (const float value : sample->samples)
        if (!(value >= -1.0f && value <= 1.0f)) __builtin_trap();
}
