#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "scripted_random.h"
#include "starsystem/tsystem.h"

namespace {

class SystemDraw : public ::testing::Test {
  protected:
    void SetUp() override { TSystem::Init(); }
    // LocalisedText is static, so a function left in place would put stage words into the empty
    // brackets that later tests expect.
    void TearDown() override { TSystem::LocalisedText = nullptr; }
};

TEST_F(SystemDraw, ANewSystemHasItsDefaultsAndThePhysicsLeaveTheUnusedFields) {
    const TSystem fresh;
    EXPECT_EQ(fresh.id, 1);
    EXPECT_EQ(fresh.Position, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(fresh.RGB, (std::array<int, 3>{255, 255, 255}));
    for (const auto& planet : fresh.Planet) EXPECT_EQ(planet, nullptr);
    for (double TSystem::*field : {&TSystem::Distance,
                                   &TSystem::AbsoluteMagnitude,
                                   &TSystem::BolometricMagnitude,
                                   &TSystem::TemperatureTypical,
                                   &TSystem::TemperatureEstimated,
                                   &TSystem::RadiusCalculated,
                                   &TSystem::RadiusTypical,
                                   &TSystem::RadiusEstimatedSun,
                                   &TSystem::RadiusEstimatedKM,
                                   &TSystem::RadiusEstimatedAU,
                                   &TSystem::MassCalculated,
                                   &TSystem::MassTypical,
                                   &TSystem::MassEstimated,
                                   &TSystem::DensitySun,
                                   &TSystem::Density,
                                   &TSystem::Infrared,
                                   &TSystem::Luminance,
                                   &TSystem::LuminanceWatt,
                                   &TSystem::PeakRadiation,
                                   &TSystem::Gravity,
                                   &TSystem::CorrectedHeatOutput,
                                   &TSystem::MegaWattPerSquareMeter,
                                   &TSystem::Watt,
                                   &TSystem::StarSurface,
                                   &TSystem::SurfaceTemperature,
                                   &TSystem::Radius,
                                   &TSystem::Mass,
                                   &TSystem::GravityG,
                                   &TSystem::Metallicity,
                                   &TSystem::Lifetime,
                                   &TSystem::Age,
                                   &TSystem::Death,
                                   &TSystem::LifetimePassed,
                                   &TSystem::MinimumPlanetDistance,
                                   &TSystem::EscapeVelocity1AU,
                                   &TSystem::HZMinAverageTemperature,
                                   &TSystem::HZMinSurfaceEnergy,
                                   &TSystem::HZMinSurfaceEnergyCorrected,
                                   &TSystem::HZMinSolarConstant,
                                   &TSystem::HZMinMinimumPlanetDistanceAU,
                                   &TSystem::HZMinMinimumPlanetDistanceKM,
                                   &TSystem::HZOptAverageTemperature,
                                   &TSystem::HZOptSurfaceEnergy,
                                   &TSystem::HZOptSurfaceEnergyCorrected,
                                   &TSystem::HZOptSolarConstant,
                                   &TSystem::HZOptMinimumPlanetDistanceAU,
                                   &TSystem::HZOptMinimumPlanetDistanceKM,
                                   &TSystem::HZMaxAverageTemperature,
                                   &TSystem::HZMaxSurfaceEnergy,
                                   &TSystem::HZMaxSurfaceEnergyCorrected,
                                   &TSystem::HZMaxSolarConstant,
                                   &TSystem::HZMaxMinimumPlanetDistanceAU,
                                   &TSystem::HZMaxMinimumPlanetDistanceKM,
                                   &TSystem::HabitableZoneMinimum,
                                   &TSystem::HabitableZoneOptimum,
                                   &TSystem::HabitableZoneMaximum})
        EXPECT_EQ(fresh.*field, 0.0);
    for (int TSystem::*field : {&TSystem::LuminanceClass, &TSystem::Giant, &TSystem::SpectralID,
                                &TSystem::TemperatureCalculated, &TSystem::StarOldEnough,
                                &TSystem::SpectrumSuitable, &TSystem::MetallicitySuitable})
        EXPECT_EQ(fresh.*field, 0);
    for (std::string TSystem::*field :
         {&TSystem::Title, &TSystem::SpectralType, &TSystem::Subclass, &TSystem::SpectralClass,
          &TSystem::PeakVisible, &TSystem::SpectralLines, &TSystem::Fate, &TSystem::PopulationType})
        EXPECT_EQ(fresh.*field, "");

    ScriptedRandom random;
    TSystem drawn;
    drawn.NewRandomSystem();
    drawn.CalcSystem();
    EXPECT_EQ(drawn.HabitableZoneMinimum, 0.0);
    EXPECT_EQ(drawn.HabitableZoneOptimum, 0.0);
    EXPECT_EQ(drawn.HabitableZoneMaximum, 0.0);
    EXPECT_EQ(drawn.PopulationType, "");
    EXPECT_EQ(drawn.RGB, (std::array<int, 3>{255, 255, 255}));
}

// Running sums of 0.14 for eight types; the ninth weight adds nothing, so the last value repeats.
// W starts at 0.98 and nominally ends at 1.12, but the draw runs from 0 to 1, which leaves it
// about 2 percent instead of 14.
TEST_F(SystemDraw, ThresholdsAreFloatSumsOfTheWeights) {
    const float expected[] = {0.0f,
                              0.14000000059604645f,
                              0.2800000011920929f,
                              0.42000001668930054f,
                              0.5600000023841858f,
                              0.699999988079071f,
                              0.8399999737739563f,
                              0.9799999594688416f,
                              1.1200000047683716f,
                              1.1200000047683716f};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TSystem::SpectralThresholds[i], expected[i]) << i;
    // The threshold lies just above 0.14, so a draw of exactly 0.14 still gives O.
    EXPECT_EQ(static_cast<double>(TSystem::SpectralThresholds[1]), 0.14000000059604645);
}

TEST_F(SystemDraw, SpectralTypeAtTheBandEdges) {
    struct Case {
        double r;
        std::string type;
    };
    const Case cases[] = {
        {0.0, "O"},
        {std::nextafter(0.14000000059604645, 0.0), "O"},
        {0.14000000059604645, "B"},  // a draw on a threshold goes to the later type
        {0.2800000011920929, "A"},
        {0.42000001668930054, "F"},
        {0.5600000023841858, "G"},
        {0.699999988079071, "K"},
        {0.8399999737739563, "M"},
        {std::nextafter(0.9799999594688416, 0.0), "M"},
        {0.9799999594688416, "W"},
        {std::nextafter(1.0, 0.0), "W"},
    };
    for (const auto& c : cases) {
        ScriptedRandom random({c.r});
        EXPECT_EQ(TSystem().CalcSpectralType(), c.type) << c.r;
        EXPECT_EQ(random.draws, (std::vector<Draw>{RealCall(0, 1)}));
    }
}

TEST_F(SystemDraw, GAndWStarsAreNeverGiantsAndSkipTheDraw) {
    for (const std::string type : {"O", "B", "A", "F", "G", "K", "M", "W"}) {
        ScriptedRandom random({1});
        TSystem system;
        system.SpectralType = type;
        // For G and W the scripted 1 stays unused. Scripts for whole systems must therefore leave
        // out the giant answer for these two types.
        const bool drawn = type != "G" && type != "W";
        EXPECT_EQ(system.CalcGiant(), drawn ? 1 : 0) << type;
        EXPECT_EQ(random.draws.size(), drawn ? 1u : 0u) << type;
    }
}

TEST_F(SystemDraw, ClassTextWithAndWithoutLocalisedStageWords) {
    struct Case {
        std::string type, subclass;
        int luminance, giant;
        std::string localised, bare;
    };
    const Case cases[] = {
        {"G", "2", 5, 0, "G2-V [Main Sequence]", "G2-V []"},
        {"K", "7", 3, 1, "K7-III [Giant]", "K7-III []"},
        // The white-dwarf word wins over the giant word.
        {"W", "4", 5, 1, "W4-V [White Dwarf]", "W4-V []"},
        {"O", "0", 1, 0, "O0-I [Main Sequence]", "O0-I []"},
        // An undrawn system names no luminosity class.
        {"", "", 0, 0, "- [Main Sequence]", "- []"},
    };
    for (const auto& c : cases) {
        TSystem system;
        system.SpectralType = c.type;
        system.Subclass = c.subclass;
        system.LuminanceClass = c.luminance;
        system.Giant = c.giant;
        // The previous case left its function installed; without this reset the empty-bracket
        // check would fail from the second case on.
        TSystem::LocalisedText = nullptr;
        EXPECT_EQ(system.CalcSpectralClass(), c.bare);
        TSystem::LocalisedText = [](const std::string& key) {
            const std::map<std::string, std::string> texts = {
                {"SOLAR_MAINSEQUENCE", "Main Sequence"},
                {"SOLAR_GIANT", "Giant"},
                {"SOLAR_WHITEDWARF", "White Dwarf"}};
            const auto found = texts.find(key);
            // An unknown key yields an empty string, so a misspelt key shows up as empty brackets
            // in the comparison.
            return found == texts.end() ? std::string() : found->second;
        };
        EXPECT_EQ(system.CalcSpectralClass(), c.localised);
    }
}

// Draws of the physics after the class and name: position, then the five factors.
std::vector<Draw> PhysicsDraws() {
    std::vector<Draw> draws(3, RealCall(-5000, 5000));
    // The bounds are floats widened to double and Draw compares them exactly, so 0.7 without the f
    // would not match.
    draws.push_back(RealCall(0.7f, 1.3f));
    for (int i = 0; i < 3; ++i) draws.push_back(RealCall(0.9f, 1.1f));
    return draws;
}

TEST_F(SystemDraw, MainSequenceStarDrawsInItsOrder) {
    FixedClock clock(1234);
    // F5 V, no giant, Greek letter 3; a position and factors of 1.
    ScriptedRandom random({0.5, 5, 5, 0, 3, 100, 200, 300, 1, 1, 1, 1});
    TSystem system;
    system.NewRandomSystem();
    system.CalcSystem();

    // Seed, type, subclass, luminosity class, giant flag, Greek letter.
    std::vector<Draw> expected = {SeedCall(1234), RealCall(0, 1), IntCall(0, 9),
                                  IntCall(1, 5),  IntCall(0, 1),  IntCall(0, 23)};
    for (const Draw& draw : PhysicsDraws()) expected.push_back(draw);
    EXPECT_EQ(random.draws, expected);
    EXPECT_EQ(system.SpectralType, "F");
    EXPECT_EQ(system.Subclass, "5");
    EXPECT_EQ(system.LuminanceClass, 5);
    EXPECT_EQ(system.Giant, 0);
    // Letter 3 counts from zero: Alpha, Beta, Gamma, Delta.
    EXPECT_EQ(system.Title.substr(0, 6), "Delta ");
    EXPECT_LE(system.RadiusCalculated, system.RadiusTypical);  // the first age branch
}

TEST_F(SystemDraw, LongLivedStarTakesTheSecondAgeBranchWithOneMoreDraw) {
    FixedClock clock(-77);
    // M5 V with a giant draw of 0: its lifetime is long, so x × lifetime exceeds 10^10.
    ScriptedRandom random({0.9, 5, 5, 0, 0, 100, 200, 300, 1, 1, 1, 1, 0.75});
    TSystem system;
    system.NewRandomSystem();
    system.CalcSystem();

    std::vector<Draw> expected = {SeedCall(-77), RealCall(0, 1), IntCall(0, 9),
                                  IntCall(1, 5), IntCall(0, 1),  IntCall(0, 23)};
    for (const Draw& draw : PhysicsDraws()) expected.push_back(draw);
    // The thirteenth answer, 0.75, is consumed here: in this branch the age is 10^10 years times
    // the draw, 7.5 billion, and the lifetime no longer enters.
    expected.push_back(RealCall(0.5, 1.1f));
    EXPECT_EQ(random.draws, expected);
    EXPECT_EQ(system.SpectralType, "M");
    EXPECT_EQ(system.Age, 1e10 * 0.75);
}

TEST_F(SystemDraw, SystemsOfTheSameMillisecondDrawTheSameClass) {
    FixedClock clock(98765);
    // Both runs reseed from the same clock reading, so the generator repeats itself. The title is
    // not compared: CreateName advances the shared NameSeed, which reseeding the generator does
    // not restore.
    TSystem::SetStar(1);
    TSystem first, second;
    for (TSystem* system : {&first, &second}) {
        system->NewRandomSystem();
        system->CalcSystem();
    }
    EXPECT_EQ(first.SpectralType, second.SpectralType);
    EXPECT_EQ(first.Subclass, second.Subclass);
    EXPECT_EQ(first.LuminanceClass, second.LuminanceClass);
    EXPECT_EQ(first.Giant, second.Giant);
    EXPECT_EQ(first.SpectralClass, second.SpectralClass);
    EXPECT_EQ(first.Radius, second.Radius);
    EXPECT_EQ(first.Age, second.Age);
}

TEST_F(SystemDraw, ForcedGiantChangesThePhysicsButNotTheClassText) {
    FixedClock clock(5);
    ScriptedRandom random({0.99, 4, 5, 0, 100, 200, 300, 1, 1, 1, 1});  // W4 V
    TSystem system;
    system.NewRandomSystem();
    const std::string text = system.SpectralClass;
    // The order matters: the class text was built by NewRandomSystem, and CalcSystem reads the
    // flag for the magnitude without rebuilding the text.
    system.Giant = 1;
    system.CalcSystem();
    EXPECT_EQ(system.SpectralClass, text);
    EXPECT_EQ(text, "W4-V []");
    // 12.5 - 1 × 5^1: the white dwarfs' giant exponent is 1.
    EXPECT_EQ(system.AbsoluteMagnitude, 12.5 - 5.0);
}

}  // namespace
