/*
 * Writes sound files made in memory into a temporary directory and loads them back by name.
 * LoadAudioSample gives the decoded floats, which are compared with what was written; LoadSound
 * gives the sound that channels are cued from. Good files must keep their rate, channels and
 * frames, files cut short keep what can still be decoded, and broken ones give null. The last test
 * runs the channel calls under the null driver, where nothing ever plays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/audio_sample.h"
#include "sound_files.h"
#include "support/temp_dir.h"

namespace {

using SoundFiles = InTempDir;

// One layout to write and read back; name becomes the last part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct WavCase {
    const char* name;
    WavLayout layout;
};

class WavFiles : public InTempDir, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavFiles, DecodeToFloatFramesAtTheirOwnRate) {
    const WavLayout& layout = GetParam().layout;
    // Six values divide evenly into mono or stereo frames, and they include both ends of the range
    // and zero.
    const std::vector<float> written = {0.5f,  -0.5f, 0.25f,
                                        -1.0f, 0.0f,  1.0f};  // 6 / channels frames
    WriteBytes("sound.wav", MakeWav(layout, written));
    auto sample = LoadAudioSample("sound.wav");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->rate, layout.rate);
    EXPECT_EQ(sample->channels, layout.channels);
    EXPECT_EQ(sample->Frames(), 6 / layout.channels);
    ASSERT_EQ(sample->samples.size(), written.size());
    // One quantisation step is allowed. In eight bits 1.0 is written as 255, which is 127 above
    // the centre of 128; divided by 128 that reads as 127/128, just one step low.
    const float step = layout.bits == 8 ? 1.0f / 128 : 1.0f / 32768;
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_NEAR(sample->samples[i], written[i], step) << i;
    EXPECT_TRUE(LoadSound("sound.wav")) << "the null driver loads sounds too";
}

INSTANTIATE_TEST_SUITE_P(Layouts, WavFiles,
                         ::testing::Values(WavCase{"Mono8At8000", {8000, 1, 8}},
                                           WavCase{"Stereo16At44100", {44100, 2, 16}},
                                           WavCase{"Mono16At22050", {22050, 1, 16}},
                                           WavCase{"Stereo8At48000", {48000, 2, 8}},
                                           WavCase{"ExtensibleMono16", {32000, 1, 16, 1, true}},
                                           WavCase{"ChunkBeforeFormat",
                                                   {11025, 2, 16, 1, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundFiles, WavDataCutShortKeepsItsWholeFrames) {
    Bytes wav = MakeWav({44100, 2, 16}, Tone(100, 2, 44100, 440, 0.5f));
    // A stereo 16-bit frame takes 4 bytes, so 394 of the 400 data bytes remain: 98 whole frames
    // and 2 bytes over. The chunk header still declares 400.
    wav.resize(wav.size() - 6);  // one and a half frames gone
    WriteBytes("short.wav", wav);
    auto sample = LoadAudioSample("short.wav");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->Frames(), 98);
}

TEST_F(SoundFiles, BrokenOrUnsupportedWavGivesNoSound) {
    const std::vector<float> samples = Constant(8, 0.5f);
    // Default layout: 12 bytes up to "WAVE", an 8-byte chunk header, 16 bytes of format, then the
    // data chunk from byte 36. The cuts below rest on these offsets.
    const Bytes good = MakeWav({}, samples);
    Bytes dataFirst = good;  // "data" where "fmt " should be
    // Byte 12 is where the first chunk's tag stands.
    std::copy_n("data", 4, dataFirst.begin() + 12);
    // The first cuts end after "WAVE", ten bytes into the format, and just before the data chunk.
    // Later entries have a complete file with one unsupported property each, such as twelve bits,
    // three channels or a rate of zero.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"empty.wav", {}},
        {"riff-only.wav", Bytes(good.begin(), good.begin() + 12)},
        {"format-cut.wav", Bytes(good.begin(), good.begin() + 30)},
        {"no-data.wav", Bytes(good.begin(), good.begin() + 36)},
        {"data-before-format.wav", dataFirst},
        {"empty-data.wav", MakeWav({}, {})},
        {"twelve-bit.wav", MakeWav({44100, 1, 12}, samples)},
        {"three-channels.wav", MakeWav({44100, 3, 16}, samples)},
        {"silent-rate.wav", MakeWav({0, 1, 16}, samples)},
        {"float.wav", MakeWav({44100, 1, 16, 3}, samples)},
        {"extensible-float.wav", MakeWav({44100, 1, 16, 3, true}, samples)},
        {"text.wav", Bytes(64, 'x')},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes(name, bytes);
        EXPECT_FALSE(LoadAudioSample(name)) << name;
        EXPECT_FALSE(LoadSound(name)) << name;
    }
    EXPECT_FALSE(LoadSound("missing.wav"));
    // A directory exists under this name but holds no sound to read.
    EXPECT_FALSE(LoadSound("."));
}

// Root mean square of one channel of interleaved samples, which must hold at least one frame since
// the sum is divided by their number.
double Rms(const std::vector<float>& samples, int channels, int channel) {
    double sum = 0;
    const std::size_t frames = samples.size() / channels;
    for (std::size_t i = 0; i < frames; ++i)
        sum += samples[i * channels + channel] * samples[i * channels + channel];
    return std::sqrt(sum / frames);
}

TEST_F(SoundFiles, OggVorbisDecodesMonoAndStereo) {
    for (const int channels : {1, 2}) {
        // Half a second of sound: 11025 frames at 22050.
        const Bytes ogg = EncodeOggVorbis(22050, channels, Tone(11025, channels, 22050, 440, 0.5f));
        WriteBytes("tone.ogg", ogg);
        auto sample = LoadAudioSample("tone.ogg");
        ASSERT_TRUE(sample) << channels;
        EXPECT_EQ(sample->rate, 22050);
        EXPECT_EQ(sample->channels, channels);
        // The frame count must be exact, with no padding from the encoder's blocks left at the
        // end.
        EXPECT_EQ(sample->Frames(), 11025);
        // Vorbis is lossy, so the loudness is compared instead of single samples. A sine of
        // amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354.
        EXPECT_NEAR(Rms(sample->samples, channels, 0), 0.5 / std::sqrt(2.0), 0.02);
        if (channels == 2) {
            // Tone leaves the right channel silent, so sound here would mean that the channels
            // were mixed up.
            EXPECT_LT(Rms(sample->samples, 2, 1), 0.01);
        }
        EXPECT_TRUE(LoadSound("tone.ogg"));
    }
}

TEST_F(SoundFiles, BrokenOggGivesNoSoundAndACutOneWhatItHolds) {
    // Long enough for several pages, so that half the file holds some of them.
    const Bytes ogg = EncodeOggVorbis(44100, 1, Tone(8 * 44100, 1, 44100, 440, 0.5f));
    // A genuine Ogg page signature followed by filler, so that a check of the first four bytes
    // alone would accept it.
    Bytes garbage = {'O', 'g', 'g', 'S'};
    garbage.resize(400, 0x5A);
    const std::vector<std::pair<std::string, Bytes>> broken = {
        {"headers-only.ogg", Bytes(ogg.begin(), ogg.begin() + 200)},
        {"garbage.ogg", garbage},
        {"signature.ogg", Bytes(ogg.begin(), ogg.begin() + 4)},
    };
    for (const auto& [name, bytes] : broken) {
        WriteBytes(name, bytes);
        EXPECT_FALSE(LoadAudioSample(name)) << name;
    }
    WriteBytes("half.ogg", Bytes(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() / 2)));
    auto half = LoadAudioSample("half.ogg");
    ASSERT_TRUE(half);
    // Only bounds are checked, since how many pages fit in half the file depends on how well the
    // encoder compressed them.
    EXPECT_GT(half->Frames(), 0);
    EXPECT_LT(half->Frames(), 8 * 44100);
}

TEST_F(SoundFiles, UnderTheNullDriverChannelsPlayNothing) {
    WriteBytes("sound.wav", MakeWav({}, Constant(100, 0.5f)));
    auto sound = LoadSound("sound.wav", 0);
    ASSERT_TRUE(sound);
    // A channel is given even though nothing can sound, so the calls below have something to act
    // on.
    auto channel = sound->Cue();
    ASSERT_TRUE(channel);
    SetChannelVolume(channel, 0.125f);
    SetChannelRate(channel, 2.0f);
    ResumeChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    StopChannel(channel);

    auto unbound = std::make_shared<TChannel>();  // a channel bound to no sound
    ResumeChannel(unbound);
    EXPECT_FALSE(ChannelPlaying(unbound));
    // The channel calls must accept a null pointer as well and do nothing.
    const std::shared_ptr<TChannel> none;
    SetChannelVolume(none, 1.0f);
    ResumeChannel(none);
    EXPECT_FALSE(ChannelPlaying(none));
}

}  // namespace
