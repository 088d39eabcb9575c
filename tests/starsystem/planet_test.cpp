#include "starsystem/planet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/built_in_data.h"
#include "field_table.h"
#include "scripted_random.h"
#include "starsystem/tsystem.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Planet : public ::testing::Test {
  protected:
    void SetUp() override { TSystem::Init(); }
};

TEST_F(Planet, ANewPlanetStartsAtZeroAndTheUnusedFlagsStayThere) {
    const TPlanet fresh;
    EXPECT_EQ(fresh.Planets, 10);
    for (double TPlanet::*field : {&TPlanet::DistanceAU,
                                   &TPlanet::DistanceKM,
                                   &TPlanet::Mass,
                                   &TPlanet::Density,
                                   &TPlanet::Volume,
                                   &TPlanet::Radius,
                                   &TPlanet::EscapeVelocity,
                                   &TPlanet::OrbitalSpeed,
                                   &TPlanet::SurfaceGravity,
                                   &TPlanet::AtmoPressure,
                                   &TPlanet::SidericDays,
                                   &TPlanet::SidericYears,
                                   &TPlanet::Rotationspeed,
                                   &TPlanet::AlbedoAlpha,
                                   &TPlanet::AlbedoBeta,
                                   &TPlanet::AlbedoTotal,
                                   &TPlanet::SolarConstant,
                                   &TPlanet::SolarCorrectedConstant,
                                   &TPlanet::SurfaceEnergy,
                                   &TPlanet::TemperatureKelvin,
                                   &TPlanet::TemperatureCelsius,
                                   &TPlanet::GreenHouseEffect,
                                   &TPlanet::TidallyLockedTime,
                                   &TPlanet::TemperatureMin,
                                   &TPlanet::TemperatureMax,
                                   &TPlanet::TemperatureMinCorrected,
                                   &TPlanet::TemperatureMaxCorrected,
                                   &TPlanet::TemperatureDifference,
                                   &TPlanet::Temperature,
                                   &TPlanet::ElementMass,
                                   &TPlanet::MaximumAtmosphereMass,
                                   &TPlanet::MaximumHydrosphereMass,
                                   &TPlanet::MaximumLithosphereMass,
                                   &TPlanet::Resources,
                                   &TPlanet::EvaluationScore,
                                   &TPlanet::ESI,
                                   &TPlanet::ESIRadius,
                                   &TPlanet::ESIDensity,
                                   &TPlanet::ESITemperature,
                                   &TPlanet::ESICosmicSpeed,
                                   &TPlanet::ESIInterior,
                                   &TPlanet::ESISurface})
        EXPECT_EQ(fresh.*field, 0.0);
    for (int TPlanet::*field :
         {&TPlanet::TidallyLocked, &TPlanet::InsideHabitableZone, &TPlanet::SuitableClimateZone,
          &TPlanet::SuitablePlanetCategory, &TPlanet::PlanetNotTidalLocked,
          &TPlanet::StarSuitableForLife, &TPlanet::SuitableDensity, &TPlanet::SuitableGForce,
          &TPlanet::SuitableAtmospherePressure, &TPlanet::SuitableRotationSpeed,
          &TPlanet::SuitableTemperature, &TPlanet::PlateTectonics, &TPlanet::TempID,
          &TPlanet::SizeID})
        EXPECT_EQ(fresh.*field, 0);
    for (std::string TPlanet::*field :
         {&TPlanet::id, &TPlanet::Category, &TPlanet::SizeCategory, &TPlanet::TemperatureCategory,
          &TPlanet::Atmosphere, &TPlanet::Hydrosphere, &TPlanet::Lithosphere, &TPlanet::Weather})
        EXPECT_EQ(fresh.*field, "");

    FixedClock clock(31);
    TSystem system;
    TPlanet maker;
    maker.CalcPlanetSystem(system, 0);
    for (int n = 1; n <= 10; ++n)
        for (int TPlanet::*unused :
             {&TPlanet::SuitableClimateZone, &TPlanet::SuitablePlanetCategory,
              &TPlanet::PlanetNotTidalLocked, &TPlanet::StarSuitableForLife,
              &TPlanet::SuitableDensity, &TPlanet::SuitableGForce,
              &TPlanet::SuitableAtmospherePressure, &TPlanet::SuitableRotationSpeed,
              &TPlanet::SuitableTemperature, &TPlanet::PlateTectonics})
            EXPECT_EQ((*system.Planet[n]).*unused, 0) << n;
}

TEST_F(Planet, EachPlanetDrawsSixTimesAfterTheStar) {
    FixedClock clock(4242);
    std::vector<Draw> star;
    {
        // The block ends this recorder before the next one is created, so the star's draws are
        // recorded on their own and the second run starts afresh.
        ScriptedRandom random;
        TSystem system;
        system.NewRandomSystem();
        system.CalcSystem();
        star = random.draws;
    }
    ScriptedRandom random;
    TSystem system;
    TPlanet maker;
    maker.Planets = 1;
    maker.CalcPlanetSystem(system, 0);

    std::vector<Draw> expected = star;
    // The lists are compared in order, so moving a draw inside the planet calculation fails here
    // even if the set of calls stays the same. Such a move would also give different planets for
    // the same clock.
    for (const Draw& draw : {RealCall(0, 10), IntCall(21, 29), RealCall(0, 1), RealCall(0.7f, 0.9f),
                             RealCall(1.1f, 1.3f), RealCall(0, 1)})
        expected.push_back(draw);
    EXPECT_EQ(random.draws, expected);
    EXPECT_EQ(system.Planet[0], nullptr);
    ASSERT_NE(system.Planet[1], nullptr);
    EXPECT_EQ(system.Planet[1]->id, "1");
    EXPECT_EQ(system.Planet[2], nullptr);
}

// Three planets of the sun-like star (G2 V, every random factor 1; its figures are worked out in
// star_physics_test.cpp), each figure worked out from the formulas in double precision by
// star_figures.py beside this test. Planet 1 is a tidally locked rock, planet 2 a locked
// brown dwarf, planet 3 a temperate rock that turns, beyond the habitable zone's outer edge.
TEST_F(Planet, GoldenPlanetsOfASunLikeStar) {
    FixedClock clock(2024);
    // The star, then per planet: mass factor - 1, mass exponent, albedo, night and day factor,
    // resources.
    ScriptedRandom random({0.6, 2,  5,    0,    300,  -400, 1200, 1, 1, 1, 1,  // the star
                           4,   24, 0.3,  0.8,  1.2,  0.5,                     // planet 1
                           8,   29, 0.6,  0.75, 1.25, 0.9,                     // planet 2
                           5.5, 24, 0.15, 0.85, 1.25, 0.5});                   // planet 3
    TSystem system;
    TPlanet maker;
    maker.Planets = 3;
    maker.CalcPlanetSystem(system, 0);
    ASSERT_EQ(system.SpectralType + system.Subclass, "G2");
    ASSERT_EQ(random.draws.size(), 12u + 3 * 6);
    const std::array<const TPlanet*, 3> planets = {&*system.Planet[1], &*system.Planet[2],
                                                   &*system.Planet[3]};
    const std::array<std::string, 3> labels = {"planet 1", "planet 2", "planet 3"};

    ExpectFields<TPlanet, double, 3>(
        planets, labels,
        {
            {"DistanceAU",
             &TPlanet::DistanceAU,
             {0.7502050209313004, 1.1038759247624383, 1.8112177324247145}},
            {"DistanceKM",
             &TPlanet::DistanceKM,
             {112.229074695038, 165.13748929649287, 270.9543184994027}},
            {"Mass", &TPlanet::Mass, {4.999999999999999e+24, 8.999999999999999e+29, 6.5e+24}},
            {"Density",
             &TPlanet::Density,
             {4.240823996531185, 0.03660599244854014, 4.149669314685715}},
            {"Volume",
             &TPlanet::Volume,
             {1.1790161544289007e+27, 2.458613849263066e+34, 1.566389875211609e+27}},
            {"Radius",
             &TPlanet::Radius,
             {6399.9807019194195, 106179.44773192765, 6710.301239413643}},
            {"EscapeVelocity",
             &TPlanet::EscapeVelocity,
             {7.218693225583066, 751.9066738624081, 8.038010807286666}},
            {"OrbitalSpeed",
             &TPlanet::OrbitalSpeed,
             {34.307206718830074, 34.10870192850279, 22.079547891027623}},
            {"TidallyLockedTime",
             &TPlanet::TidallyLockedTime,
             {1173856812.6991737, 1098110.86429759, 187490511922.82236}},
            {"SurfaceGravity",
             &TPlanet::SurfaceGravity,
             {0.8302670916112316, 542.9586224673876, 0.9818258716642974}},
            {"AtmoPressure",
             &TPlanet::AtmoPressure,
             {1.3075896503951787, 10.192281587018536, 1.4142318319535667}},
            {"SidericDays",
             &TPlanet::SidericDays,
             {274.87852765974355, 405.29199151542355, 665.5847214540419}},
            {"SidericYears",
             &TPlanet::SidericYears,
             {0.752576393318942, 1.1096289979888392, 1.822271653536049}},
            {"Rotationspeed", &TPlanet::Rotationspeed, {0.0, 0.0, 1.5492768812252418}},
            {"AlbedoAlpha",
             &TPlanet::AlbedoAlpha,
             {0.19999999999999998, 0.39999999999999997, 0.09999999999999999}},
            {"AlbedoBeta",
             &TPlanet::AlbedoBeta,
             {0.09999999999999999, 0.19999999999999998, 0.049999999999999996}},
            {"AlbedoTotal", &TPlanet::AlbedoTotal, {0.3, 0.6, 0.15}},
            {"SolarConstant",
             &TPlanet::SolarConstant,
             {2463.5513404728736, 1137.8395548030821, 422.6493714791979}},
            {"SolarCorrectedConstant",
             &TPlanet::SolarCorrectedConstant,
             {615.8878351182184, 284.45988870077053, 105.66234286979947}},
            {"SurfaceEnergy",
             &TPlanet::SurfaceEnergy,
             {2463.3778681992862, 1137.7594332276524, 422.6196103996554}},
            {"ElementMass",
             &TPlanet::ElementMass,
             {43.66619776130577, 0.03501855996331479, 42.26591140562631}},
            {"GreenHouseEffect",
             &TPlanet::GreenHouseEffect,
             {352.9664795475328, 675.9399510182446, 75.8131037580926}},
            {"TemperatureKelvin",
             &TPlanet::TemperatureKelvin,
             {322.8229022177447, 266.1302181604092, 207.7633742923555}},
            {"TemperatureCelsius",
             &TPlanet::TemperatureCelsius,
             {49.522914424775934, -7.169769632559564, -65.53661350061324}},
            {"TemperatureMin",
             &TPlanet::TemperatureMin,
             {516.5166435483915, 399.1953272406138, 176.59886814850216}},
            {"TemperatureMax",
             &TPlanet::TemperatureMax,
             {774.7749653225873, 665.325545401023, 259.7042178654444}},
            {"TemperatureMinCorrected",
             &TPlanet::TemperatureMinCorrected,
             {596.1831353029555, 801.8352904658896, -20.888015886373978}},
            {"TemperatureMaxCorrected",
             &TPlanet::TemperatureMaxCorrected,
             {854.4414570771514, 1067.9655086262987, 62.217333830568236}},
            {"Temperature",
             &TPlanet::Temperature,
             {725.3122961900535, 934.9003995460941, 20.66465897209713}},
            {"TemperatureDifference",
             &TPlanet::TemperatureDifference,
             {258.2583217741959, 266.1302181604092, 41.55267485847111}},
            {"MaximumAtmosphereMass", &TPlanet::MaximumAtmosphereMass, {4.5, 1.0, 4.5}},
            {"MaximumHydrosphereMass",
             &TPlanet::MaximumHydrosphereMass,
             {100000.0, 100000.0, 60.0}},
            {"MaximumLithosphereMass", &TPlanet::MaximumLithosphereMass, {47.0, 10.0, 47.0}},
            {"ESIRadius",
             &TPlanet::ESIRadius,
             {0.9990191222071908, 0.2890506583086013, 0.9854481993783689}},
            {"ESIDensity",
             &TPlanet::ESIDensity,
             {0.8609172920369107, 0.009740357708013453, 0.8496233571263736}},
            {"ESITemperature",
             &TPlanet::ESITemperature,
             {1.702163270075533e-08, 4.235386844135582e-09, 0.38093260364737686}},
            {"ESICosmicSpeed",
             &TPlanet::ESICosmicSpeed,
             {0.9677992322328242, 0.06651817472133702, 0.9943650845989258}},
            {"ESIInterior",
             &TPlanet::ESIInterior,
             {0.9274011200034784, 0.05306087831597351, 0.9150190202558577}},
            {"ESISurface",
             &TPlanet::ESISurface,
             {0.0001283492230562388, 1.678482058619224e-05, 0.6154559940826907}},
            {"ESI",
             &TPlanet::ESI,
             {0.010910142676149205, 0.0009437252368562545, 0.750435833843333}},
            {"Resources",
             &TPlanet::Resources,
             {0.41186522050453284, 0.04870388393819739, 0.23522101138250712}},
            {"EvaluationScore", &TPlanet::EvaluationScore, {56.0, 0.0, 90.0}},
        });

    ExpectFields<TPlanet, int, 3>(
        planets, labels,
        {{"TidallyLocked", &TPlanet::TidallyLocked, {1, 1, 0}},
         {"SizeID", &TPlanet::SizeID, {1, 5, 1}},
         {"TempID", &TPlanet::TempID, {0, 0, 3}},
         {"InsideHabitableZone", &TPlanet::InsideHabitableZone, {20, 20, 0}}});

    ExpectFields<TPlanet, std::string, 3>(
        planets, labels,
        {
            {"SizeCategory", &TPlanet::SizeCategory, {"Rock", "Brown Dwarf", "Rock"}},
            {"TemperatureCategory",
             &TPlanet::TemperatureCategory,
             {"Very Hot", "Very Hot", "Temperate"}},
            {"Category", &TPlanet::Category, {"Molten", "Brown Dwarf", "Earthlike"}},
            {"Atmosphere", &TPlanet::Atmosphere, {"Nitrogen", "Hydrogen", "Nitrogen"}},
            {"Hydrosphere", &TPlanet::Hydrosphere, {"None", "None", "Water"}},
            {"Lithosphere", &TPlanet::Lithosphere, {"Silver", "Lithium", "Silver"}},
            {"Weather", &TPlanet::Weather, {"Inferno", "Inferno", "Moderate"}},
        });
}

TEST_F(Planet, ResourcesStopAtOne) {
    FixedClock clock(2024);
    // The sun-like star; then a planet of 10^21 kg: density 9 / 1.25 = 7.2, so that a resources
    // draw of 0.99 gives 0.99 × sqrt(7.2) / 2.5 = 1.0626.
    ScriptedRandom random({0.6, 2, 5, 0, 300, -400, 1200, 1, 1, 1, 1, 0, 21, 0.3, 0.8, 1.2, 0.99});
    TSystem system;
    TPlanet maker;
    maker.Planets = 1;
    maker.CalcPlanetSystem(system, 0);
    ASSERT_EQ(system.Planet[1]->Density, 7.2);
    EXPECT_EQ(system.Planet[1]->Resources, 1.0);
}

TEST_F(Planet, TheFlagMakesNoDifference) {
    FixedClock clock(777);
    TSystem first, second;
    TPlanet maker;
    maker.CalcPlanetSystem(first, 0);
    maker.CalcPlanetSystem(second, 1);
    EXPECT_EQ(first.Radius, second.Radius);
    for (int i = 1; i <= 10; ++i) {
        const TPlanet& a = *first.Planet[i];
        const TPlanet& b = *second.Planet[i];
        EXPECT_EQ(a.DistanceAU, b.DistanceAU) << i;
        EXPECT_EQ(a.Mass, b.Mass) << i;
        EXPECT_EQ(a.Temperature, b.Temperature) << i;
        EXPECT_EQ(a.Category, b.Category) << i;
        EXPECT_EQ(a.EvaluationScore, b.EvaluationScore) << i;
    }
    EXPECT_EQ(first.Planet[11], nullptr);
}

TEST_F(Planet, MoreThanTwentyPlanetsStopAtTheEndOfTheArray) {
    FixedClock clock(1);
    TSystem system;
    TPlanet maker;
    maker.Planets = 25;
    maker.CalcPlanetSystem(system, 0);
    // The array's last index is 20, so planets 21 to 25 have to be dropped without a write beyond
    // it.
    EXPECT_NE(system.Planet[20], nullptr);
    EXPECT_EQ(system.Planet[20]->id, "20");
}

TEST_F(Planet, OrbitRadii) {
    TSystem star;
    star.SpectralType = "G";
    star.MassCalculated = 1;
    star.MassEstimated = 1;
    const TPlanet planet;
    // 0.4 + 0.3 × 2^0.25 and 0.4 + 0.3 × 2^9.25, with 0.4 and 0.3 in single precision.
    EXPECT_EQ(planet.CalcDistanceAU(star, 1), 0.7567621546377343);
    EXPECT_EQ(planet.CalcDistanceAU(star, 10), 183.06222012872263);
    // A white dwarf: (0.4 + 0.3 × 2^1) × MassCalculated / k, k = sqrt(100 m) / m = 20.
    TSystem dwarf;
    dwarf.SpectralType = "W";
    dwarf.MassCalculated = 2;
    dwarf.MassEstimated = 0.25;
    EXPECT_EQ(planet.CalcDistanceAU(dwarf, 1), 0.10000000298023225);
}

TEST_F(Planet, LockedPlanetsStopTurningAndDoubleTheirTemperatures) {
    int locked = 0, free = 0;
    for (int k = 1; k <= 12; ++k) {
        // The product must fit an int: 12 × 150000007 = 1800000084 does, but a k of 15 would
        // overflow.
        const int ms = k * 150000007;  // a spread of types and ages
        FixedClock clock(ms);
        TSystem system;
        TPlanet maker;
        maker.CalcPlanetSystem(system, 0);
        for (int i = 1; i <= 10; ++i) {
            const TPlanet& p = *system.Planet[i];
            // The ratios below divide by this temperature, so planets where it is zero or not
            // finite are passed over. They are not counted as locked or free either.
            if (!std::isfinite(p.TemperatureKelvin) || p.TemperatureKelvin == 0) continue;
            EXPECT_EQ(p.TidallyLocked, p.TidallyLockedTime > system.Age ? 0 : 1);
            const double low = p.TemperatureMin / p.TemperatureKelvin;
            const double high = p.TemperatureMax / p.TemperatureKelvin;
            // The factor is 1 for a free planet and 2 for a locked one, so the low ratio lies in
            // 0.7 to 0.9 or in 1.4 to 1.8, and the high one in 1.1 to 1.3 or in 2.2 to 2.6. This k
            // hides the loop counter, which is no longer needed here.
            const double k = p.TidallyLocked + 1;
            EXPECT_GE(low, 0.7f * k);
            EXPECT_LT(low, 0.9f * k);
            EXPECT_GE(high, 1.1f * k);
            EXPECT_LT(high, 1.3f * k);
            if (p.TidallyLocked) {
                EXPECT_EQ(p.Rotationspeed, 0.0);
                ++locked;
            } else {
                ++free;
            }
            EXPECT_LE(p.Resources, 1.0);
        }
    }
    // Without these two checks the test could pass on a sample that holds only one kind of planet.
    EXPECT_GT(locked, 0);
    EXPECT_GT(free, 0);
}

TEST_F(Planet, SizeAndTemperatureClassesKeepThePreviousClassOutsideTheTable) {
    const struct {
        double radius;
        std::string size;
        int id;
    } sizes[] = {{0, "Dwarf", 0},
                 {4999.9, "Dwarf", 0},
                 {5000, "Rock", 1},
                 {8000, "Super Earth", 2},
                 {12000, "Gas", 3},
                 {20000, "Gas Giant", 4},
                 {80000, "Brown Dwarf", 5},
                 {999999, "Brown Dwarf", 5},
                 {1000000, "previous", 9},
                 {-1, "previous", 9},
                 {kNaN, "previous", 9},
                 {-200, "previous", 9}};  // the next table's first band, not this one's
    for (const auto& c : sizes) {
        TPlanet p;
        p.SizeCategory = "previous";
        p.SizeID = 9;
        p.Radius = c.radius;
        p.CalcSizeCategory();
        EXPECT_EQ(p.SizeCategory, c.size) << c.radius;
        EXPECT_EQ(p.SizeID, c.id) << c.radius;
    }
    const struct {
        double temperature;
        std::string category;
        int id;
    } temperatures[] = {{-274, "Very Cold", 6}, {-125, "Frozen", 5},    {-75, "Cold", 4},
                        {-25, "Temperate", 3},  {24.9, "Temperate", 3}, {25, "Arid", 2},
                        {75, "Hot", 1},         {500, "Very Hot", 0},   {9998, "Very Hot", 0},
                        {9999, "previous", 9},  {-274.5, "previous", 9}};
    for (const auto& c : temperatures) {
        TPlanet p;
        p.TemperatureCategory = "previous";
        p.TempID = 9;
        p.Temperature = c.temperature;
        p.CalcTemperatureCategory();
        EXPECT_EQ(p.TemperatureCategory, c.category) << c.temperature;
        EXPECT_EQ(p.TempID, c.id) << c.temperature;
    }
}

struct Band {
    double value;
    std::string text;
};

// Runs one lookup on a fresh planet per case: the value in `input`, the result in `output`.
void ExpectBands(double TPlanet::*input, int (TPlanet::*lookup)(), std::string TPlanet::*output,
                 const std::vector<Band>& cases) {
    for (const Band& c : cases) {
        TPlanet p;
        p.*input = c.value;
        (p.*lookup)();
        EXPECT_EQ(p.*output, c.text) << c.value;
    }
}

TEST_F(Planet, CompositionAndWeatherBands) {
    ExpectBands(&TPlanet::Density, &TPlanet::CalcAtmosphere, &TPlanet::Atmosphere,
                {{0, "Hydrogen"},
                 {0.9999, "Hydrogen"},
                 {1, "Helium"},
                 // The bound 1.4 is the float's nine digits, 1.39999998.
                 {1.399999979, "Helium"},
                 {1.39999998, "Methane"},
                 {4.9, "Oxygen"},
                 // The later row wins where the two overlap.
                 {5, "Carbon Dioxide"},
                 {5.49, "Carbon Dioxide"},
                 {5.5, "Nitrogen Dioxide"},
                 {9.98, "Sulphur Dioxide"},
                 {9.98999977, "None"},
                 {-1, "None"},
                 {kNaN, "None"}});
    TPlanet oxygen;
    oxygen.Density = 4.9;
    // Besides the name, the lookup fills MaximumAtmosphereMass from the row it finds.
    oxygen.CalcAtmosphere();
    EXPECT_EQ(oxygen.MaximumAtmosphereMass, 5.5);

    ExpectBands(&TPlanet::Temperature, &TPlanet::CalcHydrosphere, &TPlanet::Hydrosphere,
                {{-301, "None"},
                 {-300, "Hydrogen"},
                 {-60, "Water"},
                 {59.9, "Water"},
                 {60, "Hydrogen Chloride"},
                 {249.9, "Nitrogen Dioxide"},
                 {250, "None"},
                 {100000, "None"}});
    // Here "None" is the result from 100 up to below 1000, while a value outside the table gives
    // an empty text. The two must be kept apart.
    ExpectBands(&TPlanet::ElementMass, &TPlanet::CalcLithosphere, &TPlanet::Lithosphere,
                {{0, "Lithium"},
                 {9.99, "Lithium"},
                 {10, "Magnesium"},
                 {78, "Gold"},
                 {99.9, "Tarvenum"},
                 {100, "None"},
                 {999, "None"},
                 {1000, ""},
                 {-1, ""}});
    // Weather has its own text for values outside the table, "-", since "None" is already the
    // class that starts at 0.
    ExpectBands(&TPlanet::TemperatureDifference, &TPlanet::CalcWeather, &TPlanet::Weather,
                {{-0.1, "-"},
                 {0, "None"},
                 {10, "Calm"},
                 {40, "Moderate"},
                 {80, "Dynamic"},
                 {120, "Violent"},
                 {250, "Inferno"},
                 {9999, "Inferno"},
                 {10000, "-"}});
}

TEST_F(Planet, EachLookupReadsItsWholeTableAndNoMore) {
    const struct {
        int (TPlanet::*lookup)();
        int table;
    } cases[] = {{&TPlanet::CalcCategory, 7},
                 {&TPlanet::CalcSizeCategory, 8},
                 {&TPlanet::CalcTemperatureCategory, 9},
                 {&TPlanet::CalcWeather, 10},
                 {&TPlanet::CalcAtmosphere, 11},
                 {&TPlanet::CalcHydrosphere, 12},
                 {&TPlanet::CalcLithosphere, 13}};
    for (const auto& c : cases) {
        TPlanet p;
        DataPointer = 0;
        EXPECT_EQ((p.*c.lookup)(), 0) << c.table;
        EXPECT_EQ(DataPointer, DataTableStart(c.table + 1)) << c.table;
    }
}

// CalcCategory joins the temperature and size classes to a key such as "Temperate Rock" and looks
// for it in the whole data table. That is why it finds row 21, which TCategory::Read does not
// know. A missing class leaves a key that matches no row and gives "None".
TEST_F(Planet, CategoryMatchesTheJoinedClassesOverAllRows) {
    const struct {
        std::string temperature, size, category;
    } cases[] = {{"Temperate", "Rock", "Earthlike"},
                 {"Temperate", "Super Earth", "Earthlike"},  // row 21, beyond the catalogue's 20
                 {"Very Cold", "Brown Dwarf", "Brown Dwarf"},
                 {"Hot", "Gas Giant", "Hot Jupiter"},
                 {"Arid", "Gas", "None"},
                 {"Temperate", "", "None"},
                 {"", "", "None"}};
    for (const auto& c : cases) {
        TPlanet p;
        p.TemperatureCategory = c.temperature;
        p.SizeCategory = c.size;
        p.CalcCategory();
        EXPECT_EQ(p.Category, c.category) << c.temperature << "/" << c.size;
    }
    // The search leaves the shared pointer at the start of the next table, so table 7 has been
    // read to its end even though the last case matched nothing.
    EXPECT_EQ(DataPointer, DataTableStart(8));
}

// Radius 6378 km, density 5.515, 15 degrees and a surface orbital speed of 7.909788 km/s.
TPlanet EarthTwin() {
    TPlanet p;
    p.Radius = 6378;
    // This is 5.515 rounded to single precision and then widened; the plain double 5.515 is a
    // slightly different number, and the density term is compared with exactly 1.
    p.Density = 5.514999866485596;
    p.Temperature = 15;
    p.Mass = 5.982578207475722e24;  // (7909.788131713867 m/s)² × 6378000 m / G
    return p;
}

TEST_F(Planet, EarthSimilarityIndexAtTheEarthReferences) {
    TPlanet earth = EarthTwin();
    // The mass was worked back from the orbital speed, so the speed term and the whole index only
    // come close to 1, while the other three terms hit it exactly.
    EXPECT_NEAR(earth.CalcESI(), 1.0, 1e-12);
    EXPECT_EQ(earth.ESIRadius, 1.0);
    EXPECT_EQ(earth.ESIDensity, 1.0);
    EXPECT_EQ(earth.ESITemperature, 1.0);
    EXPECT_NEAR(earth.ESICosmicSpeed, 1.0, 1e-12);

    TPlanet twice = EarthTwin();
    twice.Radius = 3 * 6378;  // 1 - |2 / 4| = 0.5
    twice.CalcESI();
    EXPECT_EQ(twice.ESIRadius, std::pow(0.5, 0.5699999928474426));

    // The term is 1 - |(x - 15) / (x + 15)|, raised to a fractional power. For -20 it is 1 - 7 =
    // -6, whose power is NaN and is reset to 0. For 0 it is 1 - 1 = 0. For -15 the division by
    // zero makes the base minus infinity, whose power is plus infinity, and the reset for NaN does
    // not catch that.
    const struct {
        double temperature;
        double esi;
    } cases[] = {{-20, 0},  // a negative base: not a number, reset to 0
                 {0, 0},
                 {-15, std::numeric_limits<double>::infinity()}};  // x + x0 = 0: stands
    for (const auto& c : cases) {
        TPlanet p = EarthTwin();
        p.Temperature = c.temperature;
        EXPECT_EQ(p.CalcESI(), c.esi) << c.temperature;
        EXPECT_EQ(p.ESI, c.esi);
    }
}

class Score : public Planet {
  protected:
    // Inside the zone with a suitable climate and size class, failing every other test: 10.
    void SetUp() override {
        // This override hides the one in Planet, so without the call TSystem::Init would not run
        // for the Score tests.
        Planet::SetUp();
        system.HZMinMinimumPlanetDistanceAU = 1;
        system.HZMaxMinimumPlanetDistanceAU = 2;
        // With an age of 1 the base planet's TidallyLockedTime of 0 counts as locked. The case
        // that raises it to 1 earns the points, so equality is enough for the score, whereas the
        // TidallyLocked flag is cleared only when the time exceeds the age.
        system.Age = 1;
        planet.DistanceAU = 1.5;
        planet.TemperatureCategory = "Temperate";
        planet.SizeCategory = "Rock";
        planet.TidallyLockedTime = 0;
        planet.Temperature = 100;
        planet.Radius = 100;
    }
    TSystem system;
    TPlanet planet;
};

TEST_F(Score, EachTestAddsItsWeightWithInclusiveBounds) {
    const struct {
        std::string name;
        std::function<void(TPlanet&, TSystem&)> change;
        double score;
        int inside;
    } cases[] = {
        {"base", [](TPlanet&, TSystem&) {}, 10, 20},
        {"outer edge", [](TPlanet& p, TSystem&) { p.DistanceAU = 2; }, 10, 20},
        {"inner edge", [](TPlanet& p, TSystem&) { p.DistanceAU = 1; }, 10, 20},
        {"too close", [](TPlanet& p, TSystem&) { p.DistanceAU = 0.5; }, 0, 10},
        {"too far", [](TPlanet& p, TSystem&) { p.DistanceAU = 2.5; }, 0, 0},
        {"not yet locked", [](TPlanet& p, TSystem&) { p.TidallyLockedTime = 1; }, 15, 20},
        {"one star flag", [](TPlanet&, TSystem& s) { s.SpectrumSuitable = 1; }, 35, 20},
        {"metallicity alone", [](TPlanet&, TSystem& s) { s.MetallicitySuitable = 1; }, 35, 20},
        {"spectrum and metallicity",
         [](TPlanet&, TSystem& s) { s.SpectrumSuitable = s.MetallicitySuitable = 1; }, 35, 20},
        {"three star flags",
         [](TPlanet&, TSystem& s) {
             s.StarOldEnough = s.SpectrumSuitable = s.MetallicitySuitable = 1;
         },
         35, 20},
        {"density 2.5", [](TPlanet& p, TSystem&) { p.Density = 2.5; }, 18, 20},
        {"density 7", [](TPlanet& p, TSystem&) { p.Density = 7; }, 18, 20},
        {"density 7.01", [](TPlanet& p, TSystem&) { p.Density = 7.01; }, 10, 20},
        {"gravity 0.5", [](TPlanet& p, TSystem&) { p.SurfaceGravity = 0.5; }, 25, 20},
        {"gravity 5", [](TPlanet& p, TSystem&) { p.SurfaceGravity = 5; }, 25, 20},
        {"pressure 0.125", [](TPlanet& p, TSystem&) { p.AtmoPressure = 0.125; }, 18, 20},
        {"pressure 2", [](TPlanet& p, TSystem&) { p.AtmoPressure = 2; }, 18, 20},
        {"rotation 0.25", [](TPlanet& p, TSystem&) { p.Rotationspeed = 0.25; }, 15, 20},
        {"rotation 2.25", [](TPlanet& p, TSystem&) { p.Rotationspeed = 2.25; }, 15, 20},
        {"temperature -50", [](TPlanet& p, TSystem&) { p.Temperature = -50; }, 34, 20},
        {"temperature 50", [](TPlanet& p, TSystem&) { p.Temperature = 50; }, 34, 20},
        {"temperature 50.1", [](TPlanet& p, TSystem&) { p.Temperature = 50.1; }, 10, 20},
        {"radius 6000", [](TPlanet& p, TSystem&) { p.Radius = 6000; }, 20, 20},
        {"radius 12000", [](TPlanet& p, TSystem&) { p.Radius = 12000; }, 20, 20},
        {"radius 12000.5", [](TPlanet& p, TSystem&) { p.Radius = 12000.5; }, 10, 20},
        {"radius 5999.5", [](TPlanet& p, TSystem&) { p.Radius = 5999.5; }, 10, 20},
        {"density 2.49", [](TPlanet& p, TSystem&) { p.Density = 2.49; }, 10, 20},
        {"gravity 5.01", [](TPlanet& p, TSystem&) { p.SurfaceGravity = 5.01; }, 10, 20},
        {"pressure 2.01", [](TPlanet& p, TSystem&) { p.AtmoPressure = 2.01; }, 10, 20},
        {"rotation 2.26", [](TPlanet& p, TSystem&) { p.Rotationspeed = 2.26; }, 10, 20},
        {"temperature -50.1", [](TPlanet& p, TSystem&) { p.Temperature = -50.1; }, 10, 20},
        {"not a number",
         [](TPlanet& p, TSystem&) {
             p.Density = p.Temperature = p.Radius = p.TidallyLockedTime = kNaN;
         },
         10, 20},
        {"hot gas",
         [](TPlanet& p, TSystem&) {
             p.TemperatureCategory = "Hot";
             p.SizeCategory = "Gas";
         },
         0, 20},
    };
    for (const auto& c : cases) {
        TSystem s = system;
        TPlanet p = planet;
        c.change(p, s);
        EXPECT_EQ(p.CalcEvaluationScore(s), 0) << c.name;
        EXPECT_EQ(p.EvaluationScore, c.score) << c.name;
        EXPECT_EQ(p.InsideHabitableZone, c.inside) << c.name;
    }
}

TEST_F(Score, ClampsToZeroAndHundred) {
    TPlanet best = planet;
    TSystem star = system;
    // One star flag is enough for the full 25. With the base and the other weights the sum is 10 +
    // 25 + 5 + 8 + 15 + 8 + 5 + 24 + 10 = 110.
    star.StarOldEnough = 1;
    best.TidallyLockedTime = 1;
    best.Density = 5;
    best.SurfaceGravity = 1;
    best.AtmoPressure = 1;
    best.Rotationspeed = 1;
    best.Temperature = 15;
    best.Radius = 6378;
    best.CalcEvaluationScore(star);
    EXPECT_EQ(best.EvaluationScore, 100);  // 110 before the clamp

    best.TemperatureCategory = "Very Hot";
    best.CalcEvaluationScore(star);
    // The hotter class costs 20, taken from the unclamped 110; clamping first would give 80. The
    // second call also starts a new sum and does not add to the stored 100.
    EXPECT_EQ(best.EvaluationScore, 90);

    TPlanet worst = planet;
    worst.DistanceAU = 3;
    worst.TemperatureCategory = "Frozen";
    worst.SizeCategory = "Gas Giant";
    worst.CalcEvaluationScore(system);
    EXPECT_EQ(worst.EvaluationScore, 0);  // -50 before the clamp
}

}  // namespace
