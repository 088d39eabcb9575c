/*
 * Decodes a RIFF/WAVE file held in memory into interleaved floats. DecodeWav walks the chunks in
 * file order, has ReadFormat check the "fmt " chunk and converts the first "data" chunk that
 * follows it. Chunks of other kinds are skipped, and the size in the RIFF header is not consulted.
 */
#include <algorithm>
#include <optional>

#include "platform/audio/audio_sample.h"

namespace {

constexpr int kPcm = 1;
constexpr int kExtensible = 0xFFFE;

// Reads little-endian numbers and four-letter tags at byte offsets. It checks no bounds: callers
// must first make sure that the bytes lie inside the span.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t U32(std::size_t at) const {
        return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }
    std::uint32_t U16(std::size_t at) const { return bytes_[at] | bytes_[at + 1] << 8; }
    bool Tag(std::size_t at, const char (&tag)[5]) const {
        for (int i = 0; i < 4; ++i)
            if (bytes_[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

struct Format {
    int channels;
    int rate;
    int bits;
};

// The "fmt " chunk's body: PCM of 8 or 16 bits, mono or stereo, at a rate we play.
std::optional<Format> ReadFormat(const Reader& in, std::size_t at, std::size_t size) {
    // The fields read below end at byte 16; the sub-format is touched only when the chunk has at
    // least 40 bytes.
    if (size < 16) return std::nullopt;
    int code = static_cast<int>(in.U16(at));
    // A rate above the int range turns negative here and then fails the kMinSampleRate test.
    const Format format{static_cast<int>(in.U16(at + 2)), static_cast<int>(in.U32(at + 4)),
                        static_cast<int>(in.U16(at + 14))};
    // The extensible header names the real format in the first two bytes of its sub-format.
    if (code == kExtensible && size >= 40) code = static_cast<int>(in.U16(at + 24));
    // Bytes per frame as the file states them, which must match the packed layout that DecodeWav
    // steps through: 16-bit stereo needs 2 * 16 / 8 = 4.
    const int blockAlign = static_cast<int>(in.U16(at + 12));
    if (code != kPcm || (format.channels != 1 && format.channels != 2) ||
        (format.bits != 8 && format.bits != 16) || format.rate < kMinSampleRate ||
        format.rate > kMaxSampleRate || blockAlign != format.channels * format.bits / 8)
        return std::nullopt;
    return format;
}

}  // namespace

std::shared_ptr<const TAudioSample> DecodeWav(std::span<const std::uint8_t> bytes) {
    const Reader in(bytes);
    if (bytes.size() < 12 || !in.Tag(0, "RIFF") || !in.Tag(8, "WAVE")) return nullptr;
    std::optional<Format> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t body = at + 8;
        const std::size_t size = in.U32(at + 4);
        // The size comes from the file and may exceed what is left, so reads go by available.
        const std::size_t available = std::min(size, bytes.size() - body);
        if (in.Tag(at, "fmt ")) {
            if (available < size) return nullptr;
            format = ReadFormat(in, body, size);
            if (!format) return nullptr;
        } else if (in.Tag(at, "data")) {
            if (!format) return nullptr;
            // A data chunk cut short keeps its whole frames: writers that stream often leave
            // the size unpatched.
            const int frameBytes = format->channels * format->bits / 8;
            // Division drops a partial frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, give
            // 2 frames.
            const std::size_t frames = available / frameBytes;
            if (frames == 0 || frames > static_cast<std::size_t>(kMaxSampleFrames)) return nullptr;
            auto sample = std::make_shared<TAudioSample>();
            sample->rate = format->rate;
            sample->channels = format->channels;
            sample->samples.resize(frames * format->channels);
            // 8-bit samples are unsigned around 128, so 0 becomes -1 and 255 becomes 127/128.
            // 16-bit ones are signed: 0x8000 becomes -32768 and then -1.
            for (std::size_t i = 0; i < sample->samples.size(); ++i)
                sample->samples[i] =
                    format->bits == 8 ? (bytes[body + i] - 128) / 128.0f
                                      : static_cast<std::int16_t>(in.U16(body + 2 * i)) / 32768.0f;
            return sample;
        }
        if (size > bytes.size() - body) break;
        // A 5-byte chunk at 12 has its body at 20, and the next chunk starts at 26, not 25.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return nullptr;
}
