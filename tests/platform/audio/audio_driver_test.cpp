// The current audio driver, in a process of its own: SDL keeps one audio driver per process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio.h"
#include "sound_files.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using CurrentDriver = InTempDir;

TEST_F(CurrentDriver, DirectsoundFallsBackToSilenceWhereNoDeviceOpens) {
    WriteBytes("blip.wav", MakeWav({}, Constant(2205, 0.5f)));
    EXPECT_FALSE(SetAudioDriver("openal"));
    EXPECT_FALSE(SetAudioDriver("DirectSound")) << "the name is exact";
    auto silent = LoadSound("blip.wav");
    ASSERT_TRUE(silent);

    // A driver name that SDL has not got stands in for a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "no-such-card", 1);
    ASSERT_TRUE(SetAudioDriver("directsound"));
    EXPECT_TRUE(SetAudioDriver("directsound")) << "already current";
    EXPECT_FALSE(SetAudioDriver("xaudio")) << "an unknown name changes nothing";

    auto channel = silent->Cue();
    ResumeChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel)) << "loaded under the null driver";

    // The dummy device mixes in time and drops the result; voices still play to their end.
    auto sound = AudioDriver().LoadSound("blip.wav", 0);
    ASSERT_TRUE(sound);
    channel = sound->Cue();
    SetChannelVolume(channel, 0.125f);
    SetChannelRate(channel, 2.0f);
    EXPECT_FALSE(ChannelPlaying(channel));
    ResumeChannel(channel);
    EXPECT_TRUE(ChannelPlaying(channel));
    EXPECT_TRUE(WaitFor([&] { return !ChannelPlaying(channel); }));

    // The typewriter's way: a new channel per click, dropped at once. Voices that end free
    // their place, so clicks keep sounding long after the first 64.
    for (int i = 0; i < 100; ++i) {
        auto click = sound->Cue();
        ResumeChannel(click);
        EXPECT_TRUE(ChannelPlaying(click)) << i;
        std::this_thread::sleep_for(5ms);
    }
}

}  // namespace
