/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved floats. DecodeOggVorbis checks
 * the signature, opens the stream through VorbisFile and pulls blocks until the end, while
 * vorbisfile fetches its input through the MemorySource callbacks. The bytes are viewed, not
 * copied, so they must outlive the decoding.
 */
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_sample.h"

namespace {

// vorbisfile reads through these callbacks from the bytes in memory.
struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;

    // Follows fread: the result counts items, not bytes, and 0 marks the end. Seek keeps position
    // within the bytes, so the subtraction cannot wrap below zero.
    static std::size_t Read(void* target, std::size_t size, std::size_t count, void* source) {
        auto& in = *static_cast<MemorySource*>(source);
        const std::size_t wanted = size * count;
        const std::size_t taken = std::min(wanted, in.bytes.size() - in.position);
        std::memcpy(target, in.bytes.data() + in.position, taken);
        in.position += taken;
        return size > 0 ? taken / size : 0;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& in = *static_cast<MemorySource*>(source);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(in.position)
                                                      : static_cast<ogg_int64_t>(in.bytes.size());
        const ogg_int64_t target = base + offset;
        // The end itself is a valid target, since vorbisfile seeks there to learn the length. A
        // refused seek leaves position unchanged.
        if (target < 0 || target > static_cast<ogg_int64_t>(in.bytes.size())) return -1;
        in.position = static_cast<std::size_t>(target);
        return 0;
    }
    static long Tell(void* source) {
        return static_cast<long>(static_cast<MemorySource*>(source)->position);
    }
};

// Owns the decoder state for one stream. vorbisfile keeps the address of source_, so a copy would
// read through the other object's source; copying is therefore deleted.
class VorbisFile {
  public:
    explicit VorbisFile(std::span<const std::uint8_t> bytes) : source_{bytes} {
        // The null entry is the close callback: the bytes belong to the caller, so there is
        // nothing to close.
        const ov_callbacks callbacks{MemorySource::Read, MemorySource::Seek, nullptr,
                                     MemorySource::Tell};
        open_ = ov_open_callbacks(&source_, &file_, nullptr, 0, callbacks) == 0;
    }
    ~VorbisFile() {
        // A failed ov_open_callbacks leaves nothing to clear.
        if (open_) ov_clear(&file_);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    bool Open() const { return open_; }
    OggVorbis_File* File() { return &file_; }

  private:
    MemorySource source_;
    OggVorbis_File file_{};
    bool open_ = false;
};

}  // namespace

std::shared_ptr<const TAudioSample> DecodeOggVorbis(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
    VorbisFile vorbis(bytes);
    if (!vorbis.Open()) return nullptr;
    const vorbis_info* info = ov_info(vorbis.File(), -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate < kMinSampleRate ||
        info->rate > kMaxSampleRate)
        return nullptr;

    auto sample = std::make_shared<TAudioSample>();
    sample->rate = static_cast<int>(info->rate);
    sample->channels = info->channels;
    // Counted in floats, not frames: 28,800,000 frames of stereo allow 57,600,000 values.
    const std::size_t limit = static_cast<std::size_t>(kMaxSampleFrames) * info->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Gives at most 4096 frames per call, often fewer. pcm then points to one array per
        // channel inside the decoder, valid only until the next call.
        const long frames = ov_read_float(vorbis.File(), &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the data: play on after it
        if (frames < 0) return nullptr;
        // A chained stream whose later part has another layout is not one sound.
        const vorbis_info* now = ov_info(vorbis.File(), section);
        if (!now || now->channels != sample->channels || now->rate != info->rate) return nullptr;
        // Checked before the block is appended, so the vector never grows past the limit.
        if (sample->samples.size() + static_cast<std::size_t>(frames) * sample->channels > limit)
            return nullptr;
        // Turns separate channel arrays into frames: left 0, right 0, left 1, right 1. Decoded
        // Vorbis can overshoot full scale, hence the clamp to the -1..1 that TAudioSample
        // promises.
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < sample->channels; ++c)
                sample->samples.push_back(std::clamp(pcm[c][i], -1.0f, 1.0f));
    }
    if (sample->samples.empty()) return nullptr;
    return sample;
}
