// The typewriter star text: the current system's description, typed out one character per
// tick of TypewriterBeat (45 ms) with a click for every character but a space, and faded out by
// FadeBeat (timer every 5 ms) once 90 ms per character have passed since it was built.
//
//   BuildSystemInfoText();                  // start-up, Enter, system switch
//   TypewriterBeat = std::make_shared<TBeat>();
//   TypewriterBeat->Create(45, AdvanceTypewriter);
//   FadeBeat = std::make_shared<TBeat>();
//   FadeBeat->Create(6, FadeTypewriterText);
//
// Characters are counted as 16-bit code units. The text is built in the language that is loaded
// at the time: a language switch shows in it only from the next build. Without a current system
// the text is empty and nothing is typed.
#pragma once

#include <memory>
#include <string>

#include "base/beat.h"

class TChannel;

inline std::string StarInfoText;  // the full star text
inline std::string TypedText;     // upper case: the part of StarInfoText typed so far
inline int TypedChars = 0;
inline float TypeAlpha = 0.0f;  // 1 after every build, then fading
inline int TypeEndTime = 0;     // Millisecs after which the text fades

// The typewriter (45 ms) and the text fade (6 ms).
inline std::shared_ptr<TBeat> TypewriterBeat;
inline std::shared_ptr<TBeat> FadeBeat;
// The last click's channel: bound to no sound until the first character is typed.
inline std::shared_ptr<TChannel> BlipChannel;

int BuildSystemInfoText();
// One tick: the next character and its click.
int AdvanceTypewriter(TBeat& beat, TEvent& event);
// One tick: the alpha times 0.99 once Millisecs has passed TypeEndTime.
int FadeTypewriterText(TBeat& beat, TEvent& event);

// The typing of one tick, without the click: true when a character other than a space was typed.
bool TypeNextCharacter();
