/*
 * Types the current system's description one character at a time and then fades it.
 * BuildSystemInfoText resets the count, the alpha and the deadline; after that the two timer
 * callbacks run side by side, AdvanceTypewriter moving TypedChars on and FadeTypewriterText
 * watching the clock. They share the header's globals, so a rebuild restarts both.
 */
#include "scene/overlay/typewriter.h"

#include <memory>
#include <utility>

#include "base/format.h"
#include "base/locale.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "world/media.h"

namespace {

constexpr int kMillisecondsPerCharacter = 90;

int Length(const std::string& text) {
    return static_cast<int>(ToUtf16(text).size());
}

std::string SystemText(const TSystem& system) {
    return IntText(SystemIndex) + " " + system.Title + "\n" + system.SpectralClass + "\n" +
           FormatNumber(system.SurfaceTemperature, 0, 1) + " Kelvin\n" +
           FormatNumber(system.Radius, 0, 1) + " km" + "\n" + FormatNumber(system.Age, 0, 1) + " " +
           TLocale::Get("SOLAR_YEARS");
}

}  // namespace

int BuildSystemInfoText() {
    TypedChars = 0;
    TypeAlpha = 1.0f;
    TypedText.clear();
    StarInfoText = CurrentSystem ? SystemText(*CurrentSystem) : std::string();
    // A text of 60 code units sets the deadline 5400 ms ahead, while a 45 ms beat has typed it
    // after about 2700 ms, so the finished text stands for a while before it fades.
    TypeEndTime = ClockAdvance(Millisecs(), kMillisecondsPerCharacter * Length(StarInfoText));
    return 0;
}

bool TypeNextCharacter() {
    const std::u16string full = ToUtf16(StarInfoText);
    if (full.empty() || TypedChars >= static_cast<int>(full.size())) return false;
    ++TypedChars;
    TypedText = Upper(ToUtf8(full.substr(0, static_cast<std::size_t>(TypedChars))));
    // A line break is not a space, so it returns true and clicks.
    return TypedText.back() != ' ';
}

int AdvanceTypewriter(TBeat& /*beat*/, TEvent& /*event*/) {
    if (!TypeNextCharacter()) return 0;
    // Without the sound the text types in silence.
    const std::shared_ptr<TSound> blip = Media ? Media->GetSound("BLIP") : nullptr;
    if (!blip) return 0;
    std::shared_ptr<TChannel> channel = blip->Cue();
    SetChannelVolume(channel, 0.125f);
    SetChannelRate(channel, 2.0f);
    ResumeChannel(channel);
    BlipChannel = std::move(channel);
    return 0;
}

int FadeTypewriterText(TBeat& /*beat*/, TEvent& /*event*/) {
    // The factor compounds: 100 ticks past the deadline leave an alpha of about 0.37.
    if (ClockAfter(Millisecs(), TypeEndTime)) TypeAlpha *= 0.99f;
    return 0;
}
