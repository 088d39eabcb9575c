#include "scene/overlay/typewriter.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/text.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "support/fixed_clock.h"
#include "viewer_media.h"
#include "world/media.h"

namespace {

class Typewriter : public WithViewerMedia {
  protected:
    void SetUp() override {
        WithViewerMedia::SetUp();
        SystemIndex = 17;
        CurrentSystem = std::make_shared<TSystem>();
        CurrentSystem->Title = "Gamma Tekaru";
        CurrentSystem->SpectralClass = "G2V";
        CurrentSystem->SurfaceTemperature = 5778.96;
        CurrentSystem->Radius = 696342.7;
        CurrentSystem->Age = 4.6e9;
        BlipChannel = std::make_shared<TChannel>();
    }
    void TearDown() override {
        CurrentSystem.reset();
        BlipChannel.reset();
        StarInfoText.clear();
        TypedText.clear();
        TypedChars = 0;
        TypeAlpha = 0.0f;
        SystemIndex = 1;
        WithViewerMedia::TearDown();
    }

    // One tick of the 45 ms beat; true when it clicked.
    bool Tick() {
        const TChannel* before = BlipChannel.get();
        EXPECT_EQ(AdvanceTypewriter(beat, event), 0);
        return BlipChannel.get() != before;
    }
    void Fade() { EXPECT_EQ(FadeTypewriterText(beat, event), 0); }

    TBeat beat;
    TEvent event;
};

TEST_F(Typewriter, TheTextHasTheSystemsFiveLinesInTheLoadedLanguage) {
    FixedClock clock(5000);
    BuildSystemInfoText();
    const std::string english =
        "17 Gamma Tekaru\nG2V\n5.778 Kelvin\n696.342 km\n4.600.000.000 Years";
    EXPECT_EQ(StarInfoText, english);
    // 90 ms for each of the 63 characters, 5670 ms in all, which is twice the time that typing
    // takes at one character per 45 ms tick.
    EXPECT_EQ(TypeEndTime, 5000 + 90 * static_cast<int>(english.size()));

    // Only the locale is replaced; the text keeps its old words until it is built again.
    Language("DE");
    EXPECT_EQ(StarInfoText, english) << "a language switch alone changes nothing";
    BuildSystemInfoText();
    EXPECT_EQ(StarInfoText, "17 Gamma Tekaru\nG2V\n5.778 Kelvin\n696.342 km\n4.600.000.000 Jahre");
}

TEST_F(Typewriter, EachBuildStartsAgainAtFullAlpha) {
    BuildSystemInfoText();
    for (int i = 0; i < 5; ++i) Tick();
    // Stands for a text that is already fading, which the next build has to bring back to full
    // alpha.
    TypeAlpha = 0.25f;
    BuildSystemInfoText();
    EXPECT_EQ(TypedChars, 0);
    EXPECT_EQ(TypedText, "");
    EXPECT_EQ(TypeAlpha, 1.0f);
}

TEST_F(Typewriter, OneCharacterPerTickInUpperCaseWithAClickForAllButSpaces) {
    StarInfoText = "1 a";
    EXPECT_TRUE(Tick());
    EXPECT_EQ(TypedText, "1");
    EXPECT_FALSE(Tick()) << "no click for a space";
    EXPECT_EQ(TypedText, "1 ");
    EXPECT_TRUE(Tick());
    EXPECT_EQ(TypedText, "1 A");
    EXPECT_FALSE(Tick()) << "at the end nothing happens";
    EXPECT_EQ(TypedChars, 3);
    EXPECT_EQ(TypedText, "1 A");
}

TEST_F(Typewriter, TheWholeStarTextClicksOncePerCharacterButSpacesLineBreaksIncluded) {
    BuildSystemInfoText();
    int clicks = 0, ticks = 0;
    while (TypedChars < static_cast<int>(StarInfoText.size())) {
        clicks += Tick();
        ++ticks;
    }
    // The lines have 15, 3, 12, 10 and 19 characters, 59 together, and the four line breaks make
    // 63.
    EXPECT_EQ(ticks, 63);
    EXPECT_EQ(clicks, 63 - 5) << "five spaces; the four line breaks click";
    EXPECT_EQ(TypedText, "17 GAMMA TEKARU\nG2V\n5.778 KELVIN\n696.342 KM\n4.600.000.000 YEARS");
}

TEST_F(Typewriter, CharactersAreSixteenBitCodeUnitsAndUpperCaseIsUnicodeAware) {
    FixedClock clock(0);
    CurrentSystem->Title = "ωmega größe \U0001F31F";
    BuildSystemInfoText();
    // The star is one character outside the 16-bit range: two code units.
    const int length = static_cast<int>(ToUtf16(StarInfoText).size());
    EXPECT_EQ(TypeEndTime, 90 * length);
    // Fifteen units reach up to the space before the star: 3 for "17 ", 6 for the first word with
    // its space and 6 for the second.
    for (int i = 0; i < 15; ++i) Tick();
    EXPECT_EQ(TypedText, "17 ΩMEGA GRÖßE ") << "ß has no one-letter capital";
    EXPECT_EQ(TypedChars, 15);
    // Two ticks for the star, one for each half of its surrogate pair; the text is compared only
    // when both are there.
    Tick();
    Tick();
    EXPECT_EQ(TypedText, "17 ΩMEGA GRÖßE \U0001F31F");
    EXPECT_EQ(TypedChars, 17);
}

TEST_F(Typewriter, TypingIsSilentWithoutTheClickAndDoesNothingWithoutAText) {
    StarInfoText = "";
    EXPECT_FALSE(Tick());
    EXPECT_EQ(TypedChars, 0);
    // Without the sound the typing still goes on, only silently.
    TMedia::MediaMap.erase("BLIP");
    StarInfoText = "ab";
    EXPECT_FALSE(Tick());
    EXPECT_EQ(TypedText, "A");
    // With no current system the build gives an empty text instead of failing.
    CurrentSystem.reset();
    BuildSystemInfoText();
    EXPECT_EQ(StarInfoText, "");
}

TEST_F(Typewriter, TheFadeStartsStrictlyAfterTheEndTimeAndDecaysByNinetyNinePercent) {
    FixedClock clock(1000);
    BuildSystemInfoText();
    // Moves the clock to exactly the end time, where the fade must not have begun; one more
    // millisecond starts it.
    clock.Advance(TypeEndTime - clock.Now());
    Fade();
    EXPECT_EQ(TypeAlpha, 1.0f) << "at the end time itself";
    clock.Advance(1);
    float expected = 1.0f;
    for (int tick = 0; tick < 69; ++tick) {
        Fade();
        // Multiplied step by step as the fade does it, so that the rounding is the same and the
        // floats can be compared exactly.
        expected *= 0.99f;
        ASSERT_EQ(TypeAlpha, expected) << tick;
    }
    EXPECT_NEAR(TypeAlpha, 0.5f, 0.01f) << "halved in about 69 ticks";
    for (int tick = 0; tick < 5000; ++tick) Fade();
    EXPECT_GE(TypeAlpha, 0.0f) << "no lower bound, but never below 0";
    BuildSystemInfoText();
    EXPECT_EQ(TypeAlpha, 1.0f);
}

// The end time lies across the clock's wrap: before it no fade, after it the fade goes on.
TEST_F(Typewriter, TheFadeKeepsTimeAcrossTheClocksWrap) {
    // The text's 63 characters take 5670 ms. The first start carries the end time past INT_MAX to
    // a negative number, the second carries it from below zero to 4670.
    for (const int start : {INT_MAX - 1000, -1000}) {
        FixedClock clock(start);
        BuildSystemInfoText();
        const int length = static_cast<int>(ToUtf16(StarInfoText).size());
        clock.Advance(90 * length);
        Fade();
        EXPECT_EQ(TypeAlpha, 1.0f) << start << ": at the end time itself";
        clock.Advance(1);
        Fade();
        EXPECT_EQ(TypeAlpha, 0.99f) << start;
        // Five milliseconds pass but only one factor of 0.99 is applied: the fade goes by calls,
        // not by elapsed time.
        clock.Advance(5);
        Fade();
        EXPECT_EQ(TypeAlpha, 0.99f * 0.99f) << start;
    }
}

}  // namespace
