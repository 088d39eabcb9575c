#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/text.h"
#include "scripted_random.h"
#include "starsystem/catalogues.h"
#include "starsystem/tsystem.h"

namespace {

class StarPhysics : public ::testing::Test {
  protected:
    void SetUp() override { TSystem::Init(); }
};

// A G2 V star at (300, -400, 1200), every random factor 1. Worked out by hand from the
// formulas, with the catalogue row G2 (MagAbs "4.86307001", Temperature "5796", Radius "1",
// Mass "1", WaveLength "530", Correction2 "1") and the spectral row G (c0 = -0.4f,
// c1 = 1.665f, c2 = 500):
//   Distance             = sqrt(300² + 400² + 1200²) = sqrt(1690000) = 1300
//   AbsoluteMagnitude    = 4.86307001 - 0 × 5^c1 = 4.86307001
//   BolometricMagnitude  = 4.86307001 + -0.4000000059604645 = 4.463070004039536
//   TemperatureCalc.     = trunc(2898000.0019073486 / 500) = trunc(5796.0000038) = 5796
//   TemperatureEstimated = (5796 + 5796) / 2 × 1 = 5796 = SurfaceTemperature
//   Luminance            = 10^((4.829999923706055 - 4.86307001) / 2.5) × 1
//                        = 10^-0.013228034517578 = 0.970000516423212
//   RadiusCalculated     = sqrt(0.970000516423212) / (5796 / 5796)² × 1 = 0.9848860423537394
//   RadiusTypical        = 1 × 1 = 1; RadiusEstimatedSun = max(float, float) = 1
//   Radius               = 1 × 696342 = 696342 km; in AU 696342 / 149597872 = 0.004654758725444972
//   MassCalculated       = 0.970000516423212^0.2857142984867096 = 0.9913352779783592
//   MassEstimated        = (0.9913352779783592 + 1) / 2 = 0.9956676389891796
//   Lifetime             = 10^10 × 0.9956676389891796^-2.5 = 10109135552.72272 years
//   x                    = 0.9848860423537394 / 2 / 1 = 0.4924430211768697 (RC <= RT)
//   x × Lifetime         = 4978173253.069281 <= 10^10, so
//   Age                  = 4978173253.069281 × (18.36f × 5 / 100) = 4569963198.239391 years
//   Fate                 = 0 <= 0.9957 < 8: "White Dwarf"
//   LuminanceWatt        = 7.125634757717856e-07 × 696342000² × 5796⁴ × 1 = 3.899260461083961e26
//   Habitable zone (f = 1), at T = 299.3, 249.3 and 199.3 K (single-precision values):
//     energy = T⁴ × 5.6704e-8 = 455.0304816548061, 219.02955593518803, 89.46286088114415
//     AU = sqrt(0.25 × LuminanceWatt / pi / (energy / 0.63 × 4)) / 149597863936
//        = 0.6927568492234647, 0.9985037771954747, 1.562354858769763
//     10^7 km = AU × 149597872 / 10^7 = 10.363495045725516, 14.937404025240514, 23.37249621808171
struct SunLikeStar {
    SunLikeStar() {
        system.NewRandomSystem();
        system.CalcSystem();
    }
    FixedClock clock{2024};
    ScriptedRandom random{{0.6, 2, 5, 0, 300, -400, 1200, 1, 1, 1, 1}};
    TSystem system;
};

TEST_F(StarPhysics, GoldenSunLikeStar) {
    // Exact to the last digit: each figure is compared with the double the derivation gives.
    SunLikeStar star;
    const TSystem& system = star.system;
    const ScriptedRandom& random = star.random;
    ASSERT_EQ(system.SpectralType + system.Subclass, "G2");
    ASSERT_EQ(random.draws.size(), 12u);  // seed, 4 for the class and name, 7 for the physics

    EXPECT_EQ(system.Distance, 1300.0);
    EXPECT_EQ(system.AbsoluteMagnitude, 4.86307001);
    EXPECT_EQ(system.BolometricMagnitude, 4.463070004039536);
    EXPECT_EQ(system.TemperatureCalculated, 5796);
    EXPECT_EQ(system.TemperatureTypical, 5796.0);
    EXPECT_EQ(system.TemperatureEstimated, 5796.0);
    EXPECT_EQ(system.SurfaceTemperature, 5796.0);
    EXPECT_EQ(system.Luminance, 0.970000516423212);
    EXPECT_EQ(system.RadiusCalculated, 0.9848860423537394);
    EXPECT_EQ(system.RadiusTypical, 1.0);
    EXPECT_EQ(system.RadiusEstimatedSun, 1.0);
    EXPECT_EQ(system.Radius, 696342.0);
    EXPECT_EQ(system.RadiusEstimatedAU, 0.004654758725444972);
    EXPECT_EQ(system.MassCalculated, 0.9913352779783592);
    EXPECT_EQ(system.MassEstimated, 0.9956676389891796);
    EXPECT_EQ(system.Lifetime, 10109135552.72272);
    EXPECT_EQ(system.Age, 4569963198.239391);
    EXPECT_EQ(system.Death, 10109135552.72272 - 4569963198.239391);
    EXPECT_EQ(system.Fate, "White Dwarf");
    EXPECT_EQ(system.LuminanceWatt, 3.899260461083961e26);
    EXPECT_EQ(system.HZMinSurfaceEnergy, 455.0304816548061);
    EXPECT_EQ(system.HZOptSurfaceEnergy, 219.02955593518803);
    EXPECT_EQ(system.HZMaxSurfaceEnergy, 89.46286088114415);
    EXPECT_EQ(system.HZMinMinimumPlanetDistanceAU, 0.6927568492234647);
    EXPECT_EQ(system.HZOptMinimumPlanetDistanceAU, 0.9985037771954747);
    EXPECT_EQ(system.HZMaxMinimumPlanetDistanceAU, 1.562354858769763);
    EXPECT_EQ(system.HZMinMinimumPlanetDistanceKM, 10.363495045725516);
    EXPECT_EQ(system.HZOptMinimumPlanetDistanceKM, 14.937404025240514);
    EXPECT_EQ(system.HZMaxMinimumPlanetDistanceKM, 23.37249621808171);
    EXPECT_EQ(system.PeakVisible, "Green");  // 530 nm
    EXPECT_EQ(system.SpectralLines, "Ionized Metals");
    EXPECT_EQ(system.SpectrumSuitable, 1);
    EXPECT_EQ(system.StarOldEnough, 1);
    EXPECT_EQ(system.SpectralID, 4);
}

// The sun-like star above, at d AU with D = (d × 149597863936)² square metres:
//   MegaWattPerSquareMeter = 5.67e-7f × 5796⁴ / 10⁷ = 63.987710599675204
//   StarSurface = 12.566370614359172 × 696342000² = 6.09333485399854e18
//   Watt = 63.987710599675204 × 10⁶ × StarSurface / (12.566370614359172 × D)
//        = 1386.4077204437192 / d² (d = 1)
//   t    = (Watt / 4 / 5.6704e-8f)^0.25 - 273.3f
// The distance is a Float: 0.7 is taken as 0.699999988079071.
TEST_F(StarPhysics, TemperatureAtADistance) {
    SunLikeStar star;
    TSystem& system = star.system;
    ASSERT_EQ(system.MegaWattPerSquareMeter, 63.987710599675204);
    ASSERT_EQ(system.StarSurface, 6.09333485399854e18);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double d;  // passed as given, so the Float parameter rounds 0.7
        double watt;
        double celsius;
    } cases[] = {
        {1, 1386.4077204437192, 6.31105602850397},
        {0.7, 2829.403607478542, 60.899134113996865},
        {2, 346.6019301109298, -75.58512261215651},
        {10, 13.86407720443719, -184.87921205166828},
        {-1, 1386.4077204437192, 6.31105602850397},  // the distance enters squared
        {0, inf, inf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(system.CalcTemperatureAt(c.d), c.celsius) << c.d;
        EXPECT_EQ(system.Watt, c.watt) << c.d;
    }
}

TEST_F(StarPhysics, TemperatureAtADistanceFromAStarWithoutFigures) {
    // No surface flux: no heat arrives and the result is absolute zero in degrees Celsius.
    TSystem system;
    system.Watt = 1;
    EXPECT_EQ(system.CalcTemperatureAt(1), -273.29998779296875);
    EXPECT_EQ(system.Watt, 0.0);
}

TEST_F(StarPhysics, CalculatedTemperaturePerType) {
    const struct {
        std::string type;
        int kelvin;
    } cases[] = {{"W", 289800}, {"O", 28980}, {"B", 14490}, {"A", 9660},
                 {"F", 7245},   {"G", 5796},  {"K", 4830},  {"M", 3622}};
    for (const auto& c : cases) {
        ScriptedRandom random;
        TSystem system;
        system.SpectralType = c.type;
        system.Subclass = "5";
        system.LuminanceClass = 5;
        system.CalcSystem();
        EXPECT_EQ(system.TemperatureCalculated, c.kelvin) << c.type;
    }
}

TEST_F(StarPhysics, GiantShiftGrowsWithTheLuminosityClass) {
    const double magAbs = LeadingDecimal(TStarData::Read("O5")->MagAbs);
    for (const int luminance : {1, 5}) {
        ScriptedRandom random;
        TSystem system;
        system.SpectralType = "O";
        system.Subclass = "5";
        system.LuminanceClass = luminance;
        system.Giant = 1;
        system.CalcSystem();
        const double shift = luminance == 1 ? 1.0 : std::pow(5.0, static_cast<double>(0.733f));
        EXPECT_EQ(system.AbsoluteMagnitude, magAbs - shift) << luminance;
    }
}

TEST_F(StarPhysics, PeakBandsByTheClassWavelength) {
    const struct {
        float w;
        std::string band;
    } cases[] = {{0, "Ultraviolet"}, {379.9f, "Ultraviolet"}, {380, "Violet"},   {430, "Blue"},
                 {490, "Green"},     {570, "Yellow"},         {600, "Orange"},   {640, "RED"},
                 {779.9f, "RED"},    {780, "Infrared"},       {998, "Infrared"}, {999, "-"},
                 {-1, "-"}};
    const TSystem system;
    for (const auto& c : cases) EXPECT_EQ(system.GetPeakVisible(c.w), c.band) << c.w;
}

TEST_F(StarPhysics, SpectrumIsUnsuitableOnlyForUltravioletPeaks) {
    for (const std::string type : {"O", "B", "A", "F", "G", "K", "M", "W"}) {
        for (int subclass = 0; subclass <= 9; ++subclass) {
            ScriptedRandom random;
            TSystem system;
            system.SpectralType = type;
            system.Subclass = std::to_string(subclass);
            system.LuminanceClass = 5;
            system.CalcSystem();
            const bool ultraviolet =
                type == "W" || type == "O" || type == "B" || (type == "A" && subclass <= 6);
            EXPECT_EQ(system.SpectrumSuitable, ultraviolet ? 0 : 1) << type << subclass;
            const bool infrared = type == "M" && subclass >= 7;
            if (infrared) {
                EXPECT_EQ(system.PeakVisible, "Infrared") << subclass;
            }
        }
    }
}

TEST_F(StarPhysics, SpectralTableLookups) {
    const TSystem system;
    EXPECT_EQ(system.GetStarCorrection("G"), (std::vector<float>{-0.4f, 1.665f, 500, 570, 600, 0}));
    // The band name "Infrared" reads as 0, not as infinity.
    EXPECT_EQ(system.GetStarCorrection("W"), (std::vector<float>{-4, 1, 10, 780, 999, 0}));
    EXPECT_TRUE(system.GetStarCorrection("R").empty());  // the ninth row is not loaded
    EXPECT_EQ(system.GetSpectralLines("W"), "Helium");
    EXPECT_EQ(system.GetSpectralLines("M"), "Molecules");
    EXPECT_EQ(system.GetSpectralLines("R"), "-");
}

TEST_F(StarPhysics, FateByMass) {
    const struct {
        double mass;
        std::string fate;
    } cases[] = {{0, "White Dwarf"},
                 {7.999, "White Dwarf"},
                 {8, "Pulsar"},
                 {15, "Neutron Star"},
                 {24.9, "Neutron Star"},
                 {25, "BLACK Hole"},
                 {1e9, "BLACK Hole"},
                 {-0.1, ""},
                 {std::numeric_limits<double>::quiet_NaN(), ""}};
    for (const auto& c : cases) {
        TSystem system;
        system.MassEstimated = c.mass;
        EXPECT_EQ(system.CalcFate(), c.fate) << c.mass;
    }
}

TEST_F(StarPhysics, RadiusAndMinimumDistance) {
    const TSystem system;
    EXPECT_EQ(system.CalcRadius(1, 2), 2.0f);
    EXPECT_EQ(system.CalcRadius(2, 1), 2.0f);
    TSystem star;
    star.RadiusEstimatedSun = 2;
    EXPECT_EQ(star.CalcMinimumDistance(), 1.0);  // sqrt(2 / 2)
    star.SpectralType = "W";
    EXPECT_EQ(star.CalcMinimumDistance(), 50.0);  // (5 × 2)² / 2
}

TEST_F(StarPhysics, WhiteDwarfHabitableZoneIsScaledOnceInAuAndTwiceInKm) {
    ScriptedRandom random;
    TSystem system;
    system.SpectralType = "W";
    system.Subclass = "5";
    system.LuminanceClass = 5;
    system.CalcSystem();
    const double f = 0.1f;
    const double unscaledAU =
        std::sqrt(0.25 * system.LuminanceWatt / 3.141592653589793 / system.HZOptSolarConstant) /
        149597863936.0;
    EXPECT_DOUBLE_EQ(system.HZOptMinimumPlanetDistanceAU, unscaledAU * f);
    EXPECT_DOUBLE_EQ(system.HZOptMinimumPlanetDistanceKM, unscaledAU * 149597872 / 1e7 * f * f);
    EXPECT_DOUBLE_EQ(system.MinimumPlanetDistance,
                     std::pow(5 * system.RadiusEstimatedSun, 2) / 2 * f);
}

TEST_F(StarPhysics, UndrawnSystemComputesWithoutCrashing) {
    ScriptedRandom random;
    TSystem system;
    system.CalcSystem();
    // No class: the peak wavelength is 0, and 2898000 / 0 truncates to the lowest Int.
    EXPECT_EQ(system.TemperatureCalculated, INT_MIN);
    EXPECT_EQ(system.PeakVisible, "Ultraviolet");
    EXPECT_EQ(random.draws.size(), 7u);
}

}  // namespace
