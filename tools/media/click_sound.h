// The typewriter's click: a short, sharply decaying tick as 16-bit mono PCM at 44.1 kHz, and a
// writer for it as a RIFF WAVE file. Throws std::runtime_error when the file cannot be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr int kClickRate = 44100;

std::vector<std::int16_t> SynthesizeClick();
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int rate);
