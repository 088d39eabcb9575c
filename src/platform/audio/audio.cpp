/*
 * Plays sounds through one current driver and keeps working, silently, when there is no audio
 * device. A driver loads a sample into a sound, which shares the driver's mixer; cueing the sound
 * takes a voice in that mixer and returns a channel that controls it. Where there is no mixer, the
 * same calls succeed without effect, so callers need no special case for silence.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_sample.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl_audio_driver.h"

// --- Channels ----------------------------------------------------------------------------------

TChannel::TChannel() = default;

// The slot and generation come from the mixer's Cue and are passed back together in each call, to
// name this one cue.
TChannel::TChannel(std::shared_ptr<TMixer> mixer, int voice, unsigned generation)
    : mixer_(std::move(mixer)), voice_(voice), generation_(generation) {}

// Gives the voice back when the last reference goes, so a caller must hold the channel for as long
// as it wants control of the sound.
TChannel::~TChannel() {
    if (mixer_) mixer_->Release({voice_, generation_});
}

void TChannel::SetVolume(float volume) {
    if (mixer_) mixer_->SetVolume({voice_, generation_}, volume);
}

void TChannel::SetRate(float rate) {
    if (mixer_) mixer_->SetRate({voice_, generation_}, rate);
}

void TChannel::Resume() {
    if (mixer_) mixer_->Resume({voice_, generation_});
}

void TChannel::Stop() {
    if (mixer_) mixer_->Stop({voice_, generation_});
}

// A channel without a mixer is never playing.
bool TChannel::Playing() const {
    return mixer_ && mixer_->Playing({voice_, generation_});
}

// This and the functions below accept a null channel and then do nothing; ChannelPlaying answers
// false.
void SetChannelVolume(const std::shared_ptr<TChannel>& channel, float volume) {
    if (channel) channel->SetVolume(volume);
}

void SetChannelRate(const std::shared_ptr<TChannel>& channel, float rate) {
    if (channel) channel->SetRate(rate);
}

void ResumeChannel(const std::shared_ptr<TChannel>& channel) {
    if (channel) channel->Resume();
}

void StopChannel(const std::shared_ptr<TChannel>& channel) {
    if (channel) channel->Stop();
}

bool ChannelPlaying(const std::shared_ptr<TChannel>& channel) {
    return channel && channel->Playing();
}

// --- Sounds ------------------------------------------------------------------------------------

TSound::TSound(std::shared_ptr<const TAudioSample> sample, std::shared_ptr<TMixer> mixer)
    : sample_(std::move(sample)), mixer_(std::move(mixer)) {}

// Never returns null: without a mixer, or when the mixer has no voice to give, the result is an
// empty channel that ignores its controls.
std::shared_ptr<TChannel> TSound::Cue() const {
    if (mixer_)
        if (const auto voice = mixer_->Cue(sample_))
            return std::shared_ptr<TChannel>(new TChannel(mixer_, voice->slot, voice->generation));
    return std::make_shared<TChannel>();
}

// --- Drivers -----------------------------------------------------------------------------------

namespace {

// Its mixer is null, so sounds still load through it but cue only empty channels.
class TNullAudioDriver final : public TAudioDriver {
  public:
    TNullAudioDriver() : TAudioDriver(nullptr) {}
};

// Created on first use, so there is a driver to call even before SetAudioDriver.
std::unique_ptr<TAudioDriver>& CurrentDriver() {
    static std::unique_ptr<TAudioDriver> driver = std::make_unique<TNullAudioDriver>();
    return driver;
}

}  // namespace

TAudioDriver::TAudioDriver(std::shared_ptr<TMixer> mixer) : mixer_(std::move(mixer)) {}

TAudioDriver::~TAudioDriver() = default;

// Null when the sample cannot be loaded. The sound shares ownership of the mixer, so the mixer
// outlives a replaced driver while sounds or channels still use it.
std::shared_ptr<TSound> TAudioDriver::LoadSound(const std::string& path, int /*flags*/) const {
    auto sample = LoadAudioSample(path);
    if (!sample) return nullptr;
    return std::make_shared<TSound>(std::move(sample), mixer_);
}

TAudioDriver& AudioDriver() {
    return *CurrentDriver();
}

// False for an unknown name or a device that does not open; the current driver then stays. Asking
// again once the SDL driver is in place returns true without opening a second one. Sounds loaded
// before a switch keep their old mixer, so those from the null driver stay silent.
bool SetAudioDriver(const std::string& name) {
    if (name != "directsound") return false;
    std::unique_ptr<TAudioDriver>& current = CurrentDriver();
    if (dynamic_cast<TSdlAudioDriver*>(current.get())) return true;
    auto driver = TSdlAudioDriver::Open();
    if (!driver) return false;
    current = std::move(driver);
    return true;
}

std::shared_ptr<TSound> LoadSound(const std::string& path, int flags) {
    return AudioDriver().LoadSound(path, flags);
}
