// Sound files made by the tests themselves (WAV written by hand, Ogg Vorbis encoded with
// libvorbisenc), and a wait for what the audio thread does.
#pragma once

#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Polls until done() holds or ten seconds have passed; gives done()'s last answer.
template <typename Done>
bool WaitFor(Done done) {
    // The steady clock keeps the limit at ten seconds even if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked once more, so that a condition met during the last sleep still counts. done()
    // therefore runs at least twice and must give the same answer when repeated.
    return done();
}

// Replaces an existing file; the bytes are on disk once the stream closes on return.
inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Appends the lowest count bytes of value, lowest first: 0xFFFE with count 2 gives FE FF. count
// may be 4 at most, as a shift by 32 bits is undefined.
inline void PutLittleEndian(Bytes& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// tag must have at least four characters; no terminator is written.
inline void PutTag(Bytes& bytes, const char* tag) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

// MakeWav checks none of these values, which lets tests ask for layouts that a decoder must
// refuse.
struct WavLayout {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    // 1 is integer PCM and 3 is floating point. Only the header changes with it; the samples are
    // written as integers either way.
    int formatCode = 1;
    bool extensible = false;
    bool listChunkFirst = false;  // an odd-sized chunk before "fmt ", padded to even
};

// Interleaved samples in -1..1, quantised as the file's bits demand.
inline Bytes MakeWav(const WavLayout& layout, const std::vector<float>& samples) {
    Bytes data;
    for (const float s : samples) {
        // Eight-bit WAV is unsigned around 128: -1, 0 and 1 become 1, 128 and 255. Any other bit
        // count is written as signed 16-bit, so samples must stay within -1..1 to fit.
        if (layout.bits == 8)
            data.push_back(static_cast<std::uint8_t>(std::lround(128 + s * 127)));
        else
            PutLittleEndian(
                data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))),
                2);
    }
    Bytes format;
    // Bytes in one frame: 4 for 16-bit stereo, which at 44100 makes 176400 bytes per second in the
    // field before it.
    const int blockAlign = layout.channels * layout.bits / 8;
    // 0xFFFE announces the extensible form, whose real format code comes later, in the sub-format
    // GUID.
    PutLittleEndian(format, layout.extensible ? 0xFFFE : layout.formatCode, 2);
    PutLittleEndian(format, layout.channels, 2);
    PutLittleEndian(format, layout.rate, 4);
    PutLittleEndian(format, layout.rate * blockAlign, 4);
    PutLittleEndian(format, blockAlign, 2);
    PutLittleEndian(format, layout.bits, 2);
    if (layout.extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of
        // GUID.
        PutLittleEndian(format, 22, 2);
        PutLittleEndian(format, layout.bits, 2);
        // Speaker mask: 4 is front centre, 3 is front left (1) plus front right (2).
        PutLittleEndian(format, layout.channels == 1 ? 4 : 3, 4);
        PutLittleEndian(format, layout.formatCode, 2);  // the sub-format GUID starts with the code
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        format.insert(format.end(), rest, rest + 14);
    }
    Bytes body;
    PutTag(body, "WAVE");
    if (layout.listChunkFirst) {
        PutTag(body, "LIST");
        // The size says 3 though 4 bytes follow, as RIFF does not count the pad byte. A reader
        // that forgets to round up looks for "fmt " one byte too early.
        PutLittleEndian(body, 3, 4);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    PutTag(body, "fmt ");
    // 16 bytes, or 40 in the extensible form.
    PutLittleEndian(body, static_cast<std::uint32_t>(format.size()), 4);
    body.insert(body.end(), format.begin(), format.end());
    PutTag(body, "data");
    PutLittleEndian(body, static_cast<std::uint32_t>(data.size()), 4);
    body.insert(body.end(), data.begin(), data.end());
    Bytes file;
    PutTag(file, "RIFF");
    // Counts all that follows this field, "WAVE" included, which is the file's size less 8.
    PutLittleEndian(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline std::vector<float> Constant(int frames, float value) {
    return std::vector<float>(frames, value);
}

// A sine tone; for stereo the right channel is silent.
inline std::vector<float> Tone(int frames, int channels, int rate, float hertz, float amplitude) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        // The phase is worked out afresh from i, so rounding errors do not build up over a long
        // tone.
        samples.push_back(amplitude * static_cast<float>(std::sin(2 * M_PI * hertz * i / rate)));
        if (channels == 2) samples.push_back(0.0f);
    }
    return samples;
}

// Encodes interleaved samples in memory: blocks of sound become packets, packets are gathered into
// pages, and the pages are appended to the file. Samples beyond the last whole frame are dropped.
// Aborts if the encoder refuses the rate or channels, since no test could go on.
inline Bytes EncodeOggVorbis(int rate, int channels, const std::vector<float>& samples) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    Bytes file;
    ogg_page page;
    // The page points into the stream's own memory, so it must be copied before the next call on
    // the stream.
    const auto putPage = [&] {
        file.insert(file.end(), page.header, page.header + page.header_len);
        file.insert(file.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    // Decoders need these three headers first and in this order. They are flushed out below before
    // any sound is added, because Vorbis audio must begin on a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) putPage();

    const int frames = static_cast<int>(samples.size()) / channels;
    // Takes every block that the encoder has ready. pageout gives a page only when enough data has
    // gathered; the rest waits for later packets or the final flush.
    const auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) putPage();
            }
        }
    };
    for (int start = 0; start < frames; start += 1024) {
        // 11025 frames go in as ten pieces of 1024 and one of 785.
        const int count = std::min(1024, frames - start);
        // The encoder wants one array per channel, so the interleaved samples are split up here.
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(start + i) * channels + c];
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    // Zero frames mark the end of the sound; the drain after it collects the blocks still held
    // back.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) putPage();

    // Freed in the reverse order of use: the block and the encoder state still refer to info, so
    // it goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}
