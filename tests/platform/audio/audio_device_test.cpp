// The SDL device on SDL's disk driver, which writes the mixed output to a file as it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/sdl_audio_driver.h"
#include "sound_files.h"
#include "support/temp_dir.h"

namespace {

struct Played {
    int first = -1;  // frame where the sound starts
    int frames = 0;  // from its first to its last sounding frame
    float peak = 0.0f;
};

class DiskDevice : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (Dir() / "output.raw").c_str(), 1);
    }

    static constexpr std::uintmax_t kBufferBytes = 1024 * 2 * sizeof(float);

    std::uintmax_t OutputBytes() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(Dir() / "output.raw", error);
        return error ? 0 : size;
    }

    // Plays the file to its end on a device of its own and reads what the device wrote.
    Played Play(const std::string& path, float volume, float rate) {
        {
            auto driver = TSdlAudioDriver::Open();
            if (!driver || driver->Silent()) ADD_FAILURE() << "no disk device";
            if (!driver) return {};
            EXPECT_EQ(driver->OutputRate(), 44100);
            auto channel = driver->LoadSound(path)->Cue();
            SetChannelVolume(channel, volume);
            SetChannelRate(channel, rate);
            // The device has written a buffer before the channel starts.
            EXPECT_TRUE(WaitFor([&] { return OutputBytes() >= kBufferBytes; }));
            EXPECT_FALSE(ChannelPlaying(channel)) << "cued, not started";
            ResumeChannel(channel);
            EXPECT_TRUE(ChannelPlaying(channel));
            EXPECT_TRUE(WaitFor([&] { return !ChannelPlaying(channel); })) << "played to its end";
        }  // closing the device writes its last buffer and the file
        std::ifstream in(Dir() / "output.raw", std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<float> out(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        Played played;
        int last = -1;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i] == 0.0f) continue;
            const int frame = static_cast<int>(i / 2);
            if (played.first < 0) played.first = frame;
            last = frame;
            played.peak = std::max(played.peak, std::abs(out[i]));
        }
        played.frames = played.first < 0 ? 0 : last - played.first + 1;
        EXPECT_GT(played.first, 0) << "silence before the channel was resumed";
        return played;
    }
};

TEST_F(DiskDevice, RateTwoHalvesThePlayedLengthAndVolumeScalesTheOutput) {
    WriteBytes("flat.wav", MakeWav({44100, 1, 16}, Constant(8820, 0.5f)));
    const Played normal = Play("flat.wav", 1.0f, 1.0f);
    EXPECT_EQ(normal.frames, 8820);
    EXPECT_NEAR(normal.peak, 0.5f, 1e-4f);

    const Played fast = Play("flat.wav", 1.0f, 2.0f);
    EXPECT_EQ(fast.frames, 4410);

    const Played quiet = Play("flat.wav", 0.25f, 1.0f);
    EXPECT_EQ(quiet.frames, 8820);
    EXPECT_NEAR(quiet.peak, 0.125f, 1e-4f);
}

TEST_F(DiskDevice, ASoundAtAnotherRateIsResampledToTheDevices) {
    WriteBytes("low.wav", MakeWav({22050, 2, 8}, Constant(2 * 2205, 0.5f)));
    const Played played = Play("low.wav", 1.0f, 1.0f);
    EXPECT_EQ(played.frames, 4410);
    EXPECT_NEAR(played.peak, 0.5f, 0.01f);
}

TEST_F(DiskDevice, OggVorbisPlaysThroughTheDevice) {
    WriteBytes("tone.ogg", EncodeOggVorbis(44100, 1, Tone(4410, 1, 44100, 441, 0.5f)));
    const Played played = Play("tone.ogg", 1.0f, 2.0f);
    EXPECT_NEAR(played.frames, 2205, 2);
    EXPECT_NEAR(played.peak, 0.5f, 0.05f);
}

}  // namespace
