/*
 * Mixes many sounds into one stereo float stream. Cue takes a slot in a fixed array and returns
 * its index with a fresh generation; later calls pass that handle to Find, which turns a stale one
 * into nullptr. A voice goes from Paused through Playing to Ended, and Mix adds up the Playing
 * ones. Public calls take lock_ before touching voices_ or outputRate_, while Find and MixVoice
 * rely on the caller holding it.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

TMixer::TMixer(int outputRate, int voices)
    : outputRate_(outputRate), voices_(std::max(voices, 1)) {}

int TMixer::OutputRate() const {
    std::lock_guard guard(lock_);
    return outputRate_;
}

void TMixer::SetOutputRate(int rate) {
    std::lock_guard guard(lock_);
    // MixVoice divides by this rate, so a zero or negative one leaves the old value in place.
    if (rate > 0) outputRate_ = rate;
}

// A slot never used has generation 0, so the state test keeps a handle {0, 0} from matching it.
TMixer::Voice* TMixer::Find(TVoiceHandle handle) {
    if (handle.slot < 0 || handle.slot >= static_cast<int>(voices_.size())) return nullptr;
    Voice& voice = voices_[static_cast<std::size_t>(handle.slot)];
    return voice.generation == handle.generation && voice.state != State::Free ? &voice : nullptr;
}

const TMixer::Voice* TMixer::Find(TVoiceHandle handle) const {
    return const_cast<TMixer*>(this)->Find(handle);
}

std::optional<TVoiceHandle> TMixer::Cue(std::shared_ptr<const TAudioSample> sample) {
    if (!sample || sample->Frames() == 0) return std::nullopt;
    std::lock_guard guard(lock_);
    auto slot = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& v) { return v.state == State::Free; });
    // Ended slots are taken once no Free one is left; Paused and Playing ones are never taken
    // over.
    if (slot == voices_.end())
        slot = std::find_if(voices_.begin(), voices_.end(),
                            [](const Voice& v) { return v.state == State::Ended; });
    if (slot == voices_.end()) return std::nullopt;
    // The sample the slot held may be freed here, on the main thread, never in Mix.
    std::swap(slot->sample, sample);
    slot->state = State::Paused;
    slot->generation += 1;
    slot->position = 0.0;
    slot->volume = 1.0f;
    slot->rate = 1.0f;
    return TVoiceHandle{static_cast<int>(slot - voices_.begin()), slot->generation};
}

void TMixer::SetVolume(TVoiceHandle handle, float volume) {
    std::lock_guard guard(lock_);
    if (Voice* voice = Find(handle); voice && std::isfinite(volume) && volume >= 0.0f)
        voice->volume = volume;
}

void TMixer::SetRate(TVoiceHandle handle, float rate) {
    std::lock_guard guard(lock_);
    if (Voice* voice = Find(handle); voice && std::isfinite(rate) && rate > 0.0f)
        voice->rate = rate;
}

void TMixer::Resume(TVoiceHandle handle) {
    std::lock_guard guard(lock_);
    if (Voice* voice = Find(handle); voice && voice->state == State::Paused)
        voice->state = State::Playing;
}

void TMixer::Stop(TVoiceHandle handle) {
    std::lock_guard guard(lock_);
    // Resume acts on Paused voices alone, so a stopped voice cannot be started again; the sound
    // needs a new Cue.
    if (Voice* voice = Find(handle)) voice->state = State::Ended;
}

bool TMixer::Playing(TVoiceHandle handle) const {
    std::lock_guard guard(lock_);
    const Voice* voice = Find(handle);
    return voice && voice->state == State::Playing;
}

void TMixer::Release(TVoiceHandle handle) {
    std::lock_guard guard(lock_);
    if (Voice* voice = Find(handle); voice && voice->state == State::Paused)
        voice->state = State::Ended;
}

void TMixer::Mix(float* output, int frames) {
    std::lock_guard guard(lock_);
    std::fill(output, output + 2 * frames, 0.0f);
    for (Voice& voice : voices_)
        if (voice.state == State::Playing) MixVoice(voice, output, frames);
    // Clamped after the whole sum, so voices can still cancel: 0.8 + 0.8 - 0.7 gives 0.9, where
    // clamping after each voice would give 0.3.
    for (int i = 0; i < 2 * frames; ++i) output[i] = std::clamp(output[i], -1.0f, 1.0f);
}

// Steps through the sample at its rate over the output's, times the voice's rate, reading
// between frames by linear interpolation; past the last frame the sound fades into silence.
void TMixer::MixVoice(Voice& voice, float* output, int frames) const {
    const TAudioSample& sample = *voice.sample;
    const int length = sample.Frames();
    const int channels = sample.channels;
    // Sample frames per output frame: a 22050 Hz sample at rate 2 on a 44100 Hz output steps by
    // 1.0, at rate 1 by 0.5.
    const double step = static_cast<double>(voice.rate) * sample.rate / outputRate_;
    const float* data = sample.samples.data();
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            voice.state = State::Ended;
            return;
        }
        const int frame = static_cast<int>(voice.position);
        // Position 2.25 gives frame 2 and t 0.25, so three quarters of frame 2 and one quarter of
        // frame 3.
        const auto t = static_cast<float>(voice.position - frame);
        const bool last = frame + 1 >= length;
        for (int side = 0; side < 2; ++side) {
            // A mono sample has only channel 0, which then feeds both sides.
            const int c = std::min(side, channels - 1);
            const float a = data[frame * channels + c];
            const float b = last ? 0.0f : data[(frame + 1) * channels + c];
            output[2 * i + side] += (a + (b - a) * t) * voice.volume;
        }
        voice.position += step;
    }
    // Without this, a voice that runs out exactly with the buffer would count as playing until the
    // next Mix.
    if (voice.position >= length) voice.state = State::Ended;
}
