// TMixer: the voices that play into one output, and the mixing of them.
//
// The main thread cues, changes and stops voices; the audio thread calls Mix for every buffer.
// Both take the same lock, and Mix allocates and frees nothing: a voice that ends keeps its
// sample until the main thread reuses its slot. Voices are addressed by handles (slot and
// generation), so a stale handle of a reused slot changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/audio_sample.h"

struct TVoiceHandle {
    int slot = -1;
    std::uint32_t generation = 0;
};

class TMixer {
  public:
    static constexpr int kDefaultVoices = 64;

    explicit TMixer(int outputRate, int voices = kDefaultVoices);

    int OutputRate() const;
    void SetOutputRate(int rate);

    // A new paused voice at volume 1 and rate 1; nullopt when every voice is busy.
    std::optional<TVoiceHandle> Cue(std::shared_ptr<const TAudioSample> sample);
    void SetVolume(TVoiceHandle voice, float volume);  // ignored unless finite and >= 0
    void SetRate(TVoiceHandle voice, float rate);      // ignored unless finite and > 0
    void Resume(TVoiceHandle voice);
    void Stop(TVoiceHandle voice);
    bool Playing(TVoiceHandle voice) const;
    // Nothing holds the voice any more: a paused one goes, a playing one plays to its end.
    void Release(TVoiceHandle voice);

    // Fills frames stereo frames (left, right) with the sum of the playing voices, in -1..1.
    void Mix(float* output, int frames);

  private:
    enum class State { Free, Paused, Playing, Ended };
    struct Voice {
        std::shared_ptr<const TAudioSample> sample;
        State state = State::Free;
        std::uint32_t generation = 0;
        double position = 0.0;  // in frames of the sample
        float volume = 1.0f;
        float rate = 1.0f;
    };

    Voice* Find(TVoiceHandle handle);  // the voice, while the handle is current; lock held
    const Voice* Find(TVoiceHandle handle) const;
    void MixVoice(Voice& voice, float* output, int frames) const;

    mutable std::mutex lock_;
    int outputRate_;
    std::vector<Voice> voices_;
};
