/*
 * Checks TMixer without an audio device, by cueing sounds built in memory and reading the stereo
 * floats that Mix writes. Cue gives a handle to a paused voice, Resume starts it, and the other
 * calls act on the voice through that handle. Sounds are mostly flat and non-zero, so that the
 * number of sounding frames tells how long a voice played and the level tells which voices were
 * heard.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::shared_ptr<const TAudioSample> Sample(int rate, int channels, std::vector<float> samples) {
    auto sample = std::make_shared<TAudioSample>();
    sample->rate = rate;
    sample->channels = channels;
    sample->samples = std::move(samples);
    return sample;
}

std::shared_ptr<const TAudioSample> Flat(int rate, int frames, float value) {
    return Sample(rate, 1, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Mixes frames stereo frames in buffers of 256, as a device would.
std::vector<float> MixFrames(TMixer& mixer, int frames) {
    // Starts as silence, two floats to a frame, left then right.
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    // at counts frames, so the float offset is twice as large. The last buffer may be shorter:
    // 2000 frames make seven buffers of 256 and one of 208.
    for (int at = 0; at < frames; at += 256)
        mixer.Mix(out.data() + 2 * at, std::min(256, frames - at));
    return out;
}

int SoundingFrames(const std::vector<float>& out) {
    int count = 0;
    // A frame counts once if either side is non-zero. A true zero within a sound is not counted,
    // so the lengths are measured on flat non-zero sounds.
    for (std::size_t i = 0; i < out.size(); i += 2) count += out[i] != 0.0f || out[i + 1] != 0.0f;
    return count;
}

TEST(Mixer, ACuedVoiceIsSilentUntilResumed) {
    TMixer mixer(44100);
    const auto voice = mixer.Cue(Flat(44100, 1000, 0.5f));
    ASSERT_TRUE(voice);
    EXPECT_FALSE(mixer.Playing(*voice));
    // Mixing past a paused voice must not move it on: all 1000 frames are still to come after
    // Resume.
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 2000)), 0);
    mixer.Resume(*voice);
    EXPECT_TRUE(mixer.Playing(*voice));
    const std::vector<float> out = MixFrames(mixer, 2000);
    EXPECT_EQ(SoundingFrames(out), 1000) << "the whole sound, from its start";
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_FALSE(mixer.Playing(*voice));
}

struct LengthCase {
    int sampleRate;
    int outputRate;
    float rate;
    int frames;  // of the sample
    // frames * outputRate / (sampleRate * rate): 1000 frames at 22050 and channel rate 2 last 1000
    // * 44100 / 44100 = 1000 output frames.
    int played;  // output frames
};

class PlayedLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PlayedLength, FollowsTheChannelRateAndTheSampleRate) {
    const LengthCase& c = GetParam();
    TMixer mixer(c.outputRate);
    const auto voice = mixer.Cue(Flat(c.sampleRate, c.frames, 0.5f));
    mixer.SetRate(*voice, c.rate);
    mixer.Resume(*voice);
    // The longest case stretches its sound fourfold, 100 frames to 400. Mixing 912 there leaves
    // room to catch a voice that runs on too long.
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 4 * c.frames + 512)), c.played);
}

INSTANTIATE_TEST_SUITE_P(Rates, PlayedLength,
                         ::testing::Values(LengthCase{44100, 44100, 1.0f, 1000, 1000},
                                           LengthCase{44100, 44100, 2.0f, 1000, 500},
                                           LengthCase{44100, 44100, 0.5f, 1000, 2000},
                                           LengthCase{22050, 44100, 1.0f, 1000, 2000},
                                           LengthCase{22050, 44100, 2.0f, 1000, 1000},
                                           LengthCase{88200, 44100, 1.0f, 1000, 500},
                                           LengthCase{11025, 44100, 1.0f, 100, 400}));

TEST(Mixer, ReadsBetweenFramesLinearly) {
    TMixer mixer(44100);
    const auto voice = mixer.Cue(Sample(44100, 1, {0.0f, 0.8f, 0.4f}));
    mixer.SetRate(*voice, 0.5f);
    mixer.Resume(*voice);
    const std::vector<float> out = MixFrames(mixer, 8);
    // At half rate each output frame moves half a sample frame: 0.4 lies midway between 0 and 0.8,
    // and 0.6 between 0.8 and 0.4. After the last frame the sound fades towards silence, which
    // gives 0.2 before the zeros.
    const float expected[] = {0.0f, 0.4f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]) << "mono sounds on both sides";
    }
}

TEST(Mixer, VolumeScalesEachVoiceAndVoicesAddUp) {
    TMixer mixer(44100);
    const auto stereo = mixer.Cue(Sample(44100, 2, {0.8f, -0.4f, 0.8f, -0.4f}));
    const auto mono = mixer.Cue(Flat(44100, 2, 0.5f));
    mixer.SetVolume(*stereo, 0.25f);
    mixer.Resume(*stereo);
    mixer.Resume(*mono);
    const std::vector<float> out = MixFrames(mixer, 1);
    // Left is 0.2 + 0.5 = 0.7 and right is -0.1 + 0.5 = 0.4; the mono voice keeps full volume.
    EXPECT_FLOAT_EQ(out[0], 0.8f * 0.25f + 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.4f * 0.25f + 0.5f);

    TMixer loud(44100);
    // Three voices at 0.6 add up to 1.8, well over the limit of 1.
    for (int i = 0; i < 3; ++i) loud.Resume(*loud.Cue(Flat(44100, 4, 0.6f)));
    EXPECT_EQ(MixFrames(loud, 1)[0], 1.0f) << "the sum is clamped";
}

TEST(Mixer, IgnoresVolumesAndRatesThatMakeNoSense) {
    TMixer mixer(44100);
    const auto voice = mixer.Cue(Flat(44100, 100, 0.5f));
    // A refused value leaves the earlier one in force, so the voice still plays at full volume and
    // its own rate: 0.5 for 100 frames.
    for (const float bad : {-1.0f, NAN, INFINITY}) mixer.SetVolume(*voice, bad);
    for (const float bad : {0.0f, -2.0f, NAN, INFINITY}) mixer.SetRate(*voice, bad);
    mixer.Resume(*voice);
    const std::vector<float> out = MixFrames(mixer, 200);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(SoundingFrames(out), 100);
}

TEST(Mixer, AReleasedVoicePlaysToItsEndUnlessItWasNeverStarted) {
    TMixer mixer(44100);
    const auto started = mixer.Cue(Flat(44100, 600, 0.5f));
    const auto paused = mixer.Cue(Flat(44100, 600, 0.25f));
    mixer.Resume(*started);
    // Uses up 100 of the 600 frames, so 500 are left to sound after the release.
    MixFrames(mixer, 100);
    mixer.Release(*started);
    mixer.Release(*paused);
    mixer.Resume(*paused);  // too late: the handle is spent
    const std::vector<float> out = MixFrames(mixer, 1000);
    EXPECT_EQ(SoundingFrames(out), 500);
    // Exactly 0.5 shows that the paused voice, at 0.25, adds nothing.
    EXPECT_EQ(out[0], 0.5f);
}

TEST(Mixer, StopEndsAVoiceAndAStaleHandleTouchesNoNewVoice) {
    // The second argument limits the mixer to one voice, which forces the next sound into the same
    // slot.
    TMixer mixer(44100, 1);
    const auto first = mixer.Cue(Flat(44100, 600, 0.5f));
    mixer.Resume(*first);
    EXPECT_FALSE(mixer.Cue(Flat(44100, 10, 0.5f))) << "the only voice is busy";
    mixer.Stop(*first);
    EXPECT_FALSE(mixer.Playing(*first));
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 100)), 0);

    const auto second = mixer.Cue(Flat(44100, 600, 0.25f));
    ASSERT_TRUE(second);
    // With the slot reused, the slot number alone cannot tell the two handles apart. The calls
    // through first must still leave the new voice paused and at full volume.
    EXPECT_EQ(second->slot, first->slot);
    mixer.Resume(*first);
    mixer.SetVolume(*first, 0.0f);
    EXPECT_FALSE(mixer.Playing(*second));
    mixer.Resume(*second);
    EXPECT_EQ(MixFrames(mixer, 1)[0], 0.25f);
    EXPECT_FALSE(mixer.Cue(nullptr));
    EXPECT_FALSE(mixer.Cue(Sample(44100, 1, {})));
}

}  // namespace
