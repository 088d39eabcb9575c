#include "platform/audio/audio_sample.h"

#include <new>

#include "platform/io/stream.h"

namespace {

// Ten minutes of 16-bit stereo at 48 kHz is about 110 MB; no sound file of ours comes near.
constexpr std::int64_t kMaxFileBytes = 256LL << 20;

}  // namespace

std::shared_ptr<const TAudioSample> LoadAudioSample(const std::string& path) {
    try {
        const std::int64_t size = FileSize(path);
        if (size <= 0 || size > kMaxFileBytes) return nullptr;
        auto stream = ReadFile(path);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (!stream || stream->ReadBytes(bytes.data(), bytes.size()) != bytes.size())
            return nullptr;
        if (auto sample = DecodeWav(bytes)) return sample;
        return DecodeOggVorbis(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
