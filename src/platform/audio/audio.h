// Sounds, channels and the audio driver.
//
//   SetAudioDriver("directsound");               // our SDL2 audio device; false keeps silence
//   auto sound = LoadSound("sound/blip01.wav");   // WAV or Ogg Vorbis; nullptr when unreadable
//   auto channel = sound->Cue();                  // a new channel, paused
//   SetChannelVolume(channel, 0.125f);
//   SetChannelRate(channel, 2.0f);                // twice as fast: an octave up, half as long
//   ResumeChannel(channel);                       // starts it
//
// The null driver is current until SetAudioDriver succeeds: sounds load under it, and their
// channels play nothing. "directsound" is the one name known: it opens the default SDL2 audio
// device, and where that fails (no sound card) SDL's dummy device, so the program runs on in
// silence; only when both fail does the null driver stay. A sound belongs to the driver that
// loaded it, so load sounds after choosing the driver.
//
// WAV files hold 8- or 16-bit PCM, mono or stereo; Ogg Vorbis files one or two channels; both
// at any rate from 1 to 384 kHz, which the mixer plays at the device's own rate. A file cut
// short plays the whole frames it holds. A missing or corrupt file, one without a single frame
// of sound or one longer than ten minutes at 48 kHz gives nullptr.
//
// Channels: up to 64 voices sound at once, and a Cue beyond that gives a channel bound to no
// sound. A started channel plays to its end even when nothing holds it any more; a paused
// channel that nothing holds goes. Every channel function ignores a null channel; a channel
// bound to no sound (TChannel's own constructor) accepts every call and plays nothing. Call all
// of this from the main thread; the mixing runs on SDL's audio thread.
#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"

class TMixer;
struct TAudioSample;

class TChannel : public TObject {
  public:
    TChannel();  // bound to no sound
    ~TChannel() override;
    TChannel(const TChannel&) = delete;
    TChannel& operator=(const TChannel&) = delete;

    void SetVolume(float volume);  // 1 is the sound as recorded; ignored when negative
    void SetRate(float rate);      // 1 is the sound's own speed; ignored unless above 0
    void Resume();
    void Stop();
    bool Playing() const;  // started and not yet at its end or stopped

  private:
    friend class TSound;
    TChannel(std::shared_ptr<TMixer> mixer, int voice, unsigned generation);

    std::shared_ptr<TMixer> mixer_;
    int voice_ = -1;
    unsigned generation_ = 0;
};

class TSound : public TObject {
  public:
    TSound(std::shared_ptr<const TAudioSample> sample, std::shared_ptr<TMixer> mixer);

    // A new channel with this sound, paused at its start: ResumeChannel starts it.
    std::shared_ptr<TChannel> Cue() const;

  private:
    std::shared_ptr<const TAudioSample> sample_;
    std::shared_ptr<TMixer> mixer_;  // nullptr under the null driver
};

class TAudioDriver {
  public:
    virtual ~TAudioDriver();
    TAudioDriver(const TAudioDriver&) = delete;
    TAudioDriver& operator=(const TAudioDriver&) = delete;

    // The flags are accepted for the caller's sake; none has a meaning yet.
    std::shared_ptr<TSound> LoadSound(const std::string& path, int flags = 0) const;

  protected:
    explicit TAudioDriver(std::shared_ptr<TMixer> mixer);
    const std::shared_ptr<TMixer>& Mixer() const { return mixer_; }

  private:
    std::shared_ptr<TMixer> mixer_;
};

// The current driver: the null driver until SetAudioDriver succeeds.
TAudioDriver& AudioDriver();
bool SetAudioDriver(const std::string& name);
std::shared_ptr<TSound> LoadSound(const std::string& path, int flags = 0);

void SetChannelVolume(const std::shared_ptr<TChannel>& channel, float volume);
void SetChannelRate(const std::shared_ptr<TChannel>& channel, float rate);
void ResumeChannel(const std::shared_ptr<TChannel>& channel);
void StopChannel(const std::shared_ptr<TChannel>& channel);
bool ChannelPlaying(const std::shared_ptr<TChannel>& channel);
