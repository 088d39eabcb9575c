// The SDL2 audio device behind "directsound": float stereo, mixed by a TMixer in SDL's
// callback. Falls back to SDL's dummy device when the default one cannot be opened.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio.h"

class TSdlAudioDriver final : public TAudioDriver {
  public:
    // nullptr when neither the default nor the dummy device opens.
    static std::unique_ptr<TSdlAudioDriver> Open();
    ~TSdlAudioDriver() override;

    int OutputRate() const;
    bool Silent() const { return silent_; }  // on the dummy device

  private:
    TSdlAudioDriver(std::shared_ptr<TMixer> mixer, std::uint32_t device, bool silent);

    std::uint32_t device_;
    bool silent_;
};
