#include "platform/audio/sdl_audio_driver.h"

#include <SDL.h>

#include "platform/audio/mixer.h"

namespace {

constexpr int kPreferredRate = 44100;
constexpr int kBufferFrames = 1024;

void MixInto(void* mixer, Uint8* stream, int bytes) {
    static_cast<TMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                     bytes / static_cast<int>(2 * sizeof(float)));
}

// Opens the device of the audio driver that SDL has started, or gives 0.
SDL_AudioDeviceID OpenDevice(TMixer& mixer) {
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = MixInto;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device != 0) mixer.SetOutputRate(obtained.freq);  // the device starts paused
    return device;
}

}  // namespace

std::unique_ptr<TSdlAudioDriver> TSdlAudioDriver::Open() {
    auto mixer = std::make_shared<TMixer>(kPreferredRate);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (const SDL_AudioDeviceID device = OpenDevice(*mixer))
            return std::unique_ptr<TSdlAudioDriver>(new TSdlAudioDriver(mixer, device, false));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // No sound card: the dummy driver takes the mixed sound and drops it.
    if (SDL_AudioInit("dummy") == 0) {
        if (const SDL_AudioDeviceID device = OpenDevice(*mixer))
            return std::unique_ptr<TSdlAudioDriver>(new TSdlAudioDriver(mixer, device, true));
        SDL_AudioQuit();
    }
    return nullptr;
}

TSdlAudioDriver::TSdlAudioDriver(std::shared_ptr<TMixer> mixer, std::uint32_t device, bool silent)
    : TAudioDriver(std::move(mixer)), device_(device), silent_(silent) {
    SDL_PauseAudioDevice(device_, 0);
}

TSdlAudioDriver::~TSdlAudioDriver() {
    // Closing waits for the callback, so the mixer is no longer in use afterwards.
    SDL_CloseAudioDevice(device_);
    if (silent_)
        SDL_AudioQuit();
    else
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int TSdlAudioDriver::OutputRate() const {
    return Mixer()->OutputRate();
}
