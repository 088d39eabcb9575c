#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "field_table.h"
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

// One system drawn from a script of answers: the type's draw, subclass, luminosity class, the
// giant's draw where the type takes one, the Greek letter, the position, the four random factors
// and the age's draw where the age takes one.
TSystem DrawnSystem(std::deque<double> script) {
    FixedClock clock(99);
    const std::size_t answers = script.size();
    ScriptedRandom random(std::move(script));
    TSystem system;
    EXPECT_EQ(system.NewRandomSystem(), 0);
    EXPECT_EQ(system.CalcSystem(), 0);
    EXPECT_EQ(random.draws.size(), 1 + answers);  // the seed, then every answer used
    return system;
}

// Five stars, every figure worked out from the formulas in double precision by
// star_figures.py beside this test: the sun-like G2 V, a K5 III giant, a W5 white dwarf, an M9
// dwarf whose age takes a draw, and an O7 I giant.
TEST_F(StarPhysics, GoldenStarsOfFiveKinds) {
    const TSystem stars[] = {
        DrawnSystem({0.6, 2, 5, 0, 300, -400, 1200, 1, 1, 1, 1}),
        DrawnSystem({0.75, 5, 3, 1, 7, 1000, 2000, -2000, 1.2, 0.95, 1.05, 0.92}),
        DrawnSystem({0.99, 5, 5, 3, -3, 4, 12, 0.8, 1.05, 0.95, 1.0}),
        DrawnSystem({0.9, 9, 5, 0, 11, 0.5, 0, 0, 0.75, 1.08, 0.9, 1.02, 0.8}),
        DrawnSystem({0.05, 7, 1, 1, 5, -4999, -4999, -4999, 1.25, 0.92, 1.1, 0.9}),
    };
    const char* const classes[] = {"G2", "K5", "W5", "M9", "O7"};
    const int luminance[] = {5, 3, 5, 5, 1};
    const int giant[] = {0, 1, 0, 0, 1};
    for (int k = 0; k < 5; ++k) {
        ASSERT_EQ(stars[k].SpectralType + stars[k].Subclass, classes[k]);
        ASSERT_EQ(stars[k].LuminanceClass, luminance[k]);
        ASSERT_EQ(stars[k].Giant, giant[k]);
    }
    EXPECT_EQ(stars[1].Position, (std::array<double, 3>{1000, 2000, -2000}));
    const std::array<const TSystem*, 5> objects = {&stars[0], &stars[1], &stars[2], &stars[3],
                                                   &stars[4]};
    const std::array<std::string, 5> labels = {classes[0], classes[1], classes[2], classes[3],
                                               classes[4]};

    ExpectFields<TSystem, double, 5>(
        objects, labels,
        {
            {"Distance", &TSystem::Distance, {1300.0, 3000.0, 13.0, 0.5, 8658.521987036818}},
            {"AbsoluteMagnitude",
             &TSystem::AbsoluteMagnitude,
             {4.86307001, 0.8869251065642256, 12.0, 19.6688995, -6.09703016}},
            {"BolometricMagnitude",
             &TSystem::BolometricMagnitude,
             {4.463070004039536, 0.08692509464329667, 8.0, 17.6688995, -10.09703016}},
            {"TemperatureTypical",
             &TSystem::TemperatureTypical,
             {5796.0, 4350.0, 20000.0, 2510.0, 38000.0}},
            {"TemperatureEstimated",
             &TSystem::TemperatureEstimated,
             {5796.0, 5508.0, 123920.0, 2299.5, 41862.5}},
            {"Luminance",
             &TSystem::Luminance,
             {0.970000516423212, 35.88835334203173, 0.0014229487829789404, 1.2527485968188953e-06,
              21607.26810976544}},
            {"RadiusCalculated",
             &TSystem::RadiusCalculated,
             {0.9848860423537394, 6.965221879391, 7.839568941340814e-05, 0.006399770463546146,
              3.09955286595366}},
            {"RadiusTypical",
             &TSystem::RadiusTypical,
             {1.0, 0.6292800138, 0.00899999961, 0.093840000204, 10.62000018}},
            {"RadiusEstimatedSun",
             &TSystem::RadiusEstimatedSun,
             {1.0, 6.965221881866455, 0.008999999612569809, 0.09384000301361084,
              10.619999885559082}},
            {"RadiusEstimatedKM",
             &TSystem::RadiusEstimatedKM,
             {696342.0, 4850176.535662651, 6267.077730216086, 65344.7353785038, 7395151.960309982}},
            {"RadiusEstimatedAU",
             &TSystem::RadiusEstimatedAU,
             {0.004654758725444972, 0.03242142732927813, 4.1892826725610684e-05,
              0.0004368025728233875, 0.04943353713153074}},
            {"MassCalculated",
             &TSystem::MassCalculated,
             {0.9913352779783592, 2.781457687037231, 0.15368287234938935, 0.020590900109068784,
              17.31638202626052}},
            {"MassTypical",
             &TSystem::MassTypical,
             {1.0, 0.670000017, 0.670000017, 0.100000001, 30.0}},
            {"MassEstimated",
             &TSystem::MassEstimated,
             {0.9956676389891796, 1.7257288520186156, 0.4118414446746947, 0.06029545055453439,
              23.65819101313026}},
            {"Mass",
             &TSystem::Mass,
             {1.980382896917315e+30, 3.4324746224794783e+30, 8.19152618140226e+29,
              1.1992764891038223e+29, 4.705614104518993e+31}},
            {"DensitySun",
             &TSystem::DensitySun,
             {0.9956676389891796, 0.24776365796923844, 45.760162489284795, 0.6425346186933621,
              2.227701625995337}},
            {"Density",
             &TSystem::Density,
             {1.4019000281004237, 0.348851228530401, 64.43030843579066, 0.9046887382181038,
              3.13660387240542}},
            {"Infrared",
             &TSystem::Infrared,
             {1.0, 0.730000019, 0.00999999978, 0.0199999996, 16.0599995}},
            {"LuminanceWatt",
             &TSystem::LuminanceWatt,
             {3.899260461083961e+26, 1.1262563380089262e+28, 6.599626074248974e+25,
              1.7014077531039793e+21, 1.922046686703261e+33}},
            {"PeakRadiation", &TSystem::PeakRadiation, {530.0, 660.0, 60.0, 800.0, 180.0}},
            {"Gravity",
             &TSystem::Gravity,
             {615.9439616618076, 307.25772326519194, 4175.6855336864755, 494.80294049343314,
              921.3242810764353}},
            {"GravityG",
             &TSystem::GravityG,
             {62.80880336332112, 31.331567680861973, 425.8014168769159, 50.4558572328515,
              93.94892913286783}},
            {"CorrectedHeatOutput",
             &TSystem::CorrectedHeatOutput,
             {3.899260461083961e+26, 8.221671481453866e+27, 6.5996259290572e+23,
              3.4028154381516485e+19, 3.086806882743103e+34}},
            {"SurfaceTemperature",
             &TSystem::SurfaceTemperature,
             {5796.0, 4590.0, 154900.0, 3066.0, 33490.0}},
            {"MegaWattPerSquareMeter",
             &TSystem::MegaWattPerSquareMeter,
             {63.987710599675204, 25.167136631128994, 32642900.089635458, 5.010391556364367,
              71325.30786433128}},
            {"Radius",
             &TSystem::Radius,
             {696342.0, 4850176.535662651, 6267.077730216086, 65344.7353785038, 7395151.960309982}},
            {"StarSurface",
             &TSystem::StarSurface,
             {6.09333485399854e+18, 2.956139717697587e+20, 493560080680528.7, 5.365757869325171e+16,
              6.872331006960911e+20}},
            {"Lifetime",
             &TSystem::Lifetime,
             {10109135552.72272, 2556045615.016298, 91870245800.93576, 11201821246681.025,
              3673213.4445118564}},
            {"Age",
             &TSystem::Age,
             {4569963198.239391, 1344272253.4572372, 367313822.1910712, 8000000000.0,
              98415.47316616446}},
            {"Death",
             &TSystem::Death,
             {5539172354.483328, 1211773361.5590606, 91502931978.74469, 11193821246681.025,
              3574797.971345692}},
            {"LifetimePassed",
             &TSystem::LifetimePassed,
             {45.206270846853485, 52.591872600390424, 0.39981804662520004, 0.07141695822338097,
              2.67927455490524}},
            {"Metallicity",
             &TSystem::Metallicity,
             {-0.041346633806297335, 0.024373318172879428, -2.0946829235064026, -2.842743967654195,
              -1.2685280969152601}},
            {"EscapeVelocity1AU",
             &TSystem::EscapeVelocity1AU,
             {42.02326475381434, 55.324675255111636, 27.0269860641881, 10.341293537546024,
              204.84405310532057}},
            {"HZMinAverageTemperature",
             &TSystem::HZMinAverageTemperature,
             {299.29998779296875, 299.29998779296875, 299.29998779296875, 299.29998779296875,
              299.29998779296875}},
            {"HZMinSurfaceEnergy",
             &TSystem::HZMinSurfaceEnergy,
             {455.0304816548061, 455.0304816548061, 455.0304816548061, 455.0304816548061,
              455.0304816548061}},
            {"HZMinSurfaceEnergyCorrected",
             &TSystem::HZMinSurfaceEnergyCorrected,
             {722.2706198098354, 722.2706198098354, 722.2706198098354, 722.2706198098354,
              722.2706198098354}},
            {"HZMinSolarConstant",
             &TSystem::HZMinSolarConstant,
             {2889.0824792393414, 2889.0824792393414, 2889.0824792393414, 2889.0824792393414,
              2889.0824792393414}},
            {"HZMinMinimumPlanetDistanceAU",
             &TSystem::HZMinMinimumPlanetDistanceAU,
             {0.6927568492234647, 3.7231311027446843, 0.028500296399985088, 0.0014470845577608847,
              1538.0543119020606}},
            {"HZMinMinimumPlanetDistanceKM",
             &TSystem::HZMinMinimumPlanetDistanceKM,
             {10.363495045725516, 55.697249014761816, 0.04263583756339378, 0.021648077044508943,
              23008.965208097252}},
            {"HZOptAverageTemperature",
             &TSystem::HZOptAverageTemperature,
             {249.29998779296875, 249.29998779296875, 249.29998779296875, 249.29998779296875,
              249.29998779296875}},
            {"HZOptSurfaceEnergy",
             &TSystem::HZOptSurfaceEnergy,
             {219.02955593518803, 219.02955593518803, 219.02955593518803, 219.02955593518803,
              219.02955593518803}},
            {"HZOptSurfaceEnergyCorrected",
             &TSystem::HZOptSurfaceEnergyCorrected,
             {347.6659685449236, 347.6659685449236, 347.6659685449236, 347.6659685449236,
              347.6659685449236}},
            {"HZOptSolarConstant",
             &TSystem::HZOptSolarConstant,
             {1390.6638741796944, 1390.6638741796944, 1390.6638741796944, 1390.6638741796944,
              1390.6638741796944}},
            {"HZOptMinimumPlanetDistanceAU",
             &TSystem::HZOptMinimumPlanetDistanceAU,
             {0.9985037771954747, 5.366327988314607, 0.04107884842780678, 0.0020857525962610793,
              2216.871679706196}},
            {"HZOptMinimumPlanetDistanceKM",
             &TSystem::HZOptMinimumPlanetDistanceKM,
             {14.937404025240514, 80.27912475059061, 0.0614530840058267, 0.031202414991913265,
              33163.928578111256}},
            {"HZMaxAverageTemperature",
             &TSystem::HZMaxAverageTemperature,
             {199.29998779296875, 199.29998779296875, 199.29998779296875, 199.29998779296875,
              199.29998779296875}},
            {"HZMaxSurfaceEnergy",
             &TSystem::HZMaxSurfaceEnergy,
             {89.46286088114415, 89.46286088114415, 89.46286088114415, 89.46286088114415,
              89.46286088114415}},
            {"HZMaxSurfaceEnergyCorrected",
             &TSystem::HZMaxSurfaceEnergyCorrected,
             {142.00454383538235, 142.00454383538235, 142.00454383538235, 142.00454383538235,
              142.00454383538235}},
            {"HZMaxSolarConstant",
             &TSystem::HZMaxSolarConstant,
             {568.0181753415294, 568.0181753415294, 568.0181753415294, 568.0181753415294,
              568.0181753415294}},
            {"HZMaxMinimumPlanetDistanceAU",
             &TSystem::HZMaxMinimumPlanetDistanceAU,
             {1.562354858769763, 8.396671898271805, 0.06427590951544919, 0.0032635687289164863,
              3468.7302333359253}},
            {"HZMaxMinimumPlanetDistanceKM",
             &TSystem::HZMaxMinimumPlanetDistanceKM,
             {23.37249621808171, 125.61242478636625, 0.0961553942765845, 0.04882229369716512,
              51891.466144911785}},
            {"MinimumPlanetDistance",
             &TSystem::MinimumPlanetDistance,
             {0.7071067811865476, 1.8661754850316803, 0.00010124999279156333, 0.21661025254314584,
              2.3043437119448003}},
        });

    ExpectFields<TSystem, int, 5>(
        objects, labels,
        {
            {"SpectralID", &TSystem::SpectralID, {4, 5, 7, 6, 0}},
            {"TemperatureCalculated",
             &TSystem::TemperatureCalculated,
             {5796, 4830, 289800, 3622, 28980}},
            {"MetallicitySuitable", &TSystem::MetallicitySuitable, {1, 1, 0, 0, 0}},
            {"StarOldEnough", &TSystem::StarOldEnough, {1, 1, 0, 1, 0}},
            {"SpectrumSuitable", &TSystem::SpectrumSuitable, {1, 1, 0, 1, 0}},
        });

    ExpectFields<TSystem, std::string, 5>(
        objects, labels,
        {
            {"PeakVisible",
             &TSystem::PeakVisible,
             {"Green", "RED", "Ultraviolet", "Infrared", "Ultraviolet"}},
            {"SpectralLines",
             &TSystem::SpectralLines,
             {"Ionized Metals", "Neutral Metals", "Helium", "Molecules", "Ionized Helium"}},
            {"Fate",
             &TSystem::Fate,
             {"White Dwarf", "White Dwarf", "White Dwarf", "White Dwarf", "Neutron Star"}},
        });
}

TEST(StarConstants, HoldTheirExactValues) {
    const struct {
        const char* name;
        double value, expected;
    } constants[] = {
        {"PlanetAlbedoAlpha", TSystem::PlanetAlbedoAlpha, 0.33000001311302185},
        {"PlanetAlbedoBeta", TSystem::PlanetAlbedoBeta, 0.03999999910593033},
        {"GreenhouseEffect", TSystem::GreenhouseEffect, 24},
        {"MinimumHZTemperature", TSystem::MinimumHZTemperature, -50},
        {"OptimumHZTemperature", TSystem::OptimumHZTemperature, 0},
        {"MaximumHZTemperature", TSystem::MaximumHZTemperature, 50},
        {"MinimumGForce", TSystem::MinimumGForce, 0.5},
        {"MaximumGForce", TSystem::MaximumGForce, 5},
        {"MinimumAtmoPressure", TSystem::MinimumAtmoPressure, 0.125},
        {"MaximumAtmoPressure", TSystem::MaximumAtmoPressure, 2},
        {"MinimumRotationSpeed", TSystem::MinimumRotationSpeed, 0.25},
        {"MaximumRotationSpeed", TSystem::MaximumRotationSpeed, 2.25},
        {"MinimumDensity", TSystem::MinimumDensity, 2.5},
        {"MaximumDensity", TSystem::MaximumDensity, 7},
        {"AstronomicalUnitKM", TSystem::AstronomicalUnitKM, 149597872},
        {"AstronomicalUnitM", TSystem::AstronomicalUnitM, 149597863936},
        {"SunRadiusKM", TSystem::SunRadiusKM, 696342},
        {"SunRadiusM", TSystem::SunRadiusM, 696342016},
        {"SunLuminance", TSystem::SunLuminance, 3.8469945049482474e20},
        {"SunTemperature", TSystem::SunTemperature, 5796},
        {"CelsiusKelvin", TSystem::CelsiusKelvin, 273.29998779296875},
        {"Boltzmann", TSystem::Boltzmann, 5.670399971791085e-08},
        {"Parsec", TSystem::Parsec, 3.261564016342163},
        {"Earthradius", TSystem::Earthradius, 6378160128},
        {"SunPlane", TSystem::SunPlane, 8750491648},
        {"EarthPlane", TSystem::EarthPlane, 5.1121158055528917e20},
        {"EarthGForce", TSystem::EarthGForce, 9.806650161743164},
        {"SunMass", TSystem::SunMass, 1.9889999628067018e30},
        {"SunPower", TSystem::SunPower, 30},
        {"SunDensity", TSystem::SunDensity, 1.4079999923706055},
        {"LightYearM", TSystem::LightYearM, 9460720957652992},
        {"LightYearKM", TSystem::LightYearKM, 9460720336896},
        {"LightYearAU", TSystem::LightYearAU, 1.5812523997738026e-05},
        {"LightYearsAUs", TSystem::LightYearsAUs, 63241012},
        {"GravitationalConstant", TSystem::GravitationalConstant, 6.669999969011187e-11},
        {"ChandrasekharLimit", TSystem::ChandrasekharLimit, 1.440000057220459},
        {"TolmanOppenHeimerVolkoff", TSystem::TolmanOppenHeimerVolkoff, 3},
        {"MMWBoltzmann", TSystem::MMWBoltzmann, 1.3799999952316284e-23},
    };
    for (const auto& c : constants) EXPECT_EQ(c.value, c.expected) << c.name;
}

// Wien's displacement law in nanometres: 2898000 divided by the class's peak wavelength, cut to an
// integer. W peaks at 10, which gives 289800, and G at 500, which gives 5796. Rounding instead
// would turn a quotient such as 3622.5 into 3623.
TEST_F(StarPhysics, CalculatedTemperaturePerType) {
    const struct {
        std::string type;
        int kelvin;
    } cases[] = {{"W", 289800}, {"O", 28980}, {"B", 14490}, {"A", 9660},
                 {"F", 7245},   {"G", 5796},  {"K", 4830},  {"M", 3622}};
    for (const auto& c : cases) {
        // Without a script the generator supplies real factors. The calculated temperature uses
        // the wavelength alone, so it matches for any draw.
        ScriptedRandom random;
        TSystem system;
        system.SpectralType = c.type;
        system.Subclass = "5";
        system.LuminanceClass = 5;
        system.CalcSystem();
        EXPECT_EQ(system.TemperatureCalculated, c.kelvin) << c.type;
    }
}

// A giant's magnitude drops by the luminosity class raised to the type's second correction value,
// which makes it brighter. For class 1 the shift is 1 whatever the exponent; for class 5 it is
// 5^0.733, about 3.25.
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

// Each band includes its lower limit and stops short of the next: 379.9 is still ultraviolet and
// 380 is violet. Negative values and 999 fall outside the bands and return a dash.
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
            // M7 to M9 peak beyond the visible range, yet the check above still expects 1 for
            // them: an infrared peak does not count against a star.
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
    // An unknown type gives an empty vector, so the row must be checked before it is indexed; the
    // text lookup below answers with a dash instead.
    EXPECT_TRUE(system.GetStarCorrection("R").empty());  // the ninth row is not loaded
    EXPECT_EQ(system.GetSpectralLines("W"), "Helium");
    EXPECT_EQ(system.GetSpectralLines("M"), "Molecules");
    EXPECT_EQ(system.GetSpectralLines("R"), "-");
}

// A limit belongs to the heavier fate: 7.999 is a white dwarf but 8 a pulsar, 24.9 a neutron star
// but 25 a black hole. A negative mass or NaN meets none of the ranges, NaN because its
// comparisons are false, and yields an empty string.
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
    // The radius stays 2; the W type alone switches from the square root to the squared formula.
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
    // 0.1f widened to double is about 0.1000000015, too far from 0.1 for EXPECT_DOUBLE_EQ, which
    // allows four units in the last place.
    const double f = 0.1f;
    // Inverse-square law solved for distance, sqrt(L / (4 × pi × S)), then metres to AU. The
    // luminance comes from the system itself because its factors are really drawn here, so this
    // checks the scaling, not the luminance.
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
    // Three coordinates and four factors are drawn even without a class; an eighth draw belongs to
    // the other age branch.
    EXPECT_EQ(random.draws.size(), 7u);
}

}  // namespace
