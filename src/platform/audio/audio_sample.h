// Decoded sound data: interleaved float frames at the file's own rate, mono or stereo.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct TAudioSample {
    int rate = 0;                // frames per second
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // frames × channels, each in -1..1

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
};

// nullptr for a missing, unreadable or corrupt file, or one without a single frame.
std::shared_ptr<const TAudioSample> LoadAudioSample(const std::string& path);

// The decoders behind it, each given a whole file's bytes; nullptr when not their format.
std::shared_ptr<const TAudioSample> DecodeWav(std::span<const std::uint8_t> bytes);
std::shared_ptr<const TAudioSample> DecodeOggVorbis(std::span<const std::uint8_t> bytes);

// Limits checked before decoding fills memory.
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 384000;
inline constexpr long long kMaxSampleFrames = 48000LL * 60 * 10;
