#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scripted_random.h"
#include "starsystem/tsystem.h"

namespace {

using Words = std::array<int, 3>;

TEST(SystemName, TweakseedShiftsAndAddsModulo65536) {
    const struct {
        Words before, after;
    } cases[] = {
        {{1, 2, 3}, {2, 3, 6}},
        {{65535, 65535, 10}, {65535, 10, 8}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        TSystem::NameSeed = c.before;
        TSystem::Tweakseed();
        EXPECT_EQ(TSystem::NameSeed, c.after);
    }
}

TEST(SystemName, SetStarDrawsThreeWordsThenStepsFourTimesN) {
    // Worked out with the step rule: 40000, 50000, 60000 after 4 and after 12 steps.
    const struct {
        int n;
        Words words;
    } cases[] = {
        {0, {40000, 50000, 60000}},
        {-1, {40000, 50000, 60000}},
        {1, {63392, 11248, 28032}},
        {3, {17888, 25264, 57536}},
    };
    for (const auto& c : cases) {
        ScriptedRandom random({40000, 50000, 60000});
        TSystem::SetStar(c.n);
        EXPECT_EQ(TSystem::NameSeed, c.words) << c.n;
        EXPECT_EQ(random.draws, std::vector<Draw>(3, IntCall(32767, 65535)));
    }
}

TEST(SystemName, WordsFromTheSeedAndTheGreekLetterFromTheGenerator) {
    const struct {
        Words seed;
        int letter;
        std::string name;
        Words after;
    } cases[] = {
        // Syllables 26, 27, 28; bit 7 of s0 clear, so three of them, and only the first letter
        // is upper-cased.
        {{6656, 1792, 6656}, 0, "Alpha Quante", {23552, 45312, 18432}},
        // Bit 7 set: four syllables "be", "ed", "a." and "an"; "a." gives a single letter.
        {{200, 1000, 5000}, 23, "Zeta Beedaan", {12200, 23400, 41800}},
        {{300, 1000, 5000}, 17, "Rho Beeder", {12300, 23600, 42200}},
        // Syllable 0 everywhere: an empty word.
        {{0, 0, 0}, 12, "Omega ", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        TSystem::NameSeed = c.seed;
        ScriptedRandom random({static_cast<double>(c.letter)});
        EXPECT_EQ(TSystem().CreateName(), c.name);
        EXPECT_EQ(TSystem::NameSeed, c.after) << c.name;  // four steps, also for three syllables
        EXPECT_EQ(random.draws, (std::vector<Draw>{IntCall(0, 23)}));
    }
}

TEST(SystemName, EqualSeedWordsGiveEqualWords) {
    TSystem::NameSeed = {40000, 50000, 60000};
    ScriptedRandom random({1, 2});
    const std::string first = TSystem().CreateName();
    TSystem::NameSeed = {40000, 50000, 60000};
    const std::string second = TSystem().CreateName();
    EXPECT_EQ(first.substr(first.find(' ')), second.substr(second.find(' ')));
    EXPECT_EQ(first.substr(0, 5), "Beta ");
    EXPECT_EQ(second.substr(0, 4), "Chi ");
}

}  // namespace
