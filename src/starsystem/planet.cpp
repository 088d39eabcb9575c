// The planet model's orbits and physics. As with the star, every formula keeps its written
// order of operations, and the random draws come one per statement in the driver's order.
#include "starsystem/planet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "starsystem/square.h"
#include "starsystem/tsystem.h"

namespace {

constexpr double kFourPi = 12.566370614359172;
constexpr double kG = TSystem::GravitationalConstant;
// 10^15 in single precision.
constexpr double kPetaSingle = 999999986991104;

}  // namespace

int TPlanet::CalcPlanetSystem(TSystem& system, int /*flag*/) {
    system.Init();
    system.NewRandomSystem();
    system.CalcSystem();
    // Element 0 of the array stays empty, so it takes at most its size - 1 planets.
    const int count = std::min(Planets, static_cast<int>(system.Planet.size()) - 1);
    // The star must be complete before this loop, since each planet reads its mass, age and heat
    // output. A count of zero or less makes no planets.
    for (int i = 1; i <= count; ++i) {
        auto planet = std::make_shared<TPlanet>();
        system.Planet[i] = planet;
        planet->CalcPlanet(system, i);
    }
    return 0;
}

// The steps stand in order of dependence: most figures feed later ones, so moving a line can make
// it read a field that is still zero or empty. Moving a random draw also changes the values of the
// draws after it.
void TPlanet::CalcPlanet(const TSystem& system, int i) {
    id = IntText(i);
    DistanceAU = CalcDistanceAU(system, i);
    // The result is in millions of km, so formulas that need metres multiply it by 10^9.
    DistanceKM = DistanceAU * TSystem::AstronomicalUnitKM / std::pow(10.0, 6);
    Mass = CalcMass(system, i);
    // Up to 10^30 kg a heavier planet is less dense: 10^22 kg gives 8 / 1.25 = 6.4, and 10^25 kg
    // gives 5 / 1.25 = 4.
    Density = std::abs(std::log10(Mass / std::pow(10.0, 30))) / 1.25;
    // With 10^25 kg and density 4 the volume is 2.5 x 10^27, and the roots below turn that into a
    // radius of about 7254 km.
    Volume = Mass * 1000 / Density;
    // The cube root of the square root, with 1/3 in single precision.
    Radius = std::pow(std::sqrt(3 * Volume / kFourPi), 0.3333333432674408) / 4;
    EscapeVelocity = std::sqrt(kG * Mass / (Radius * 1000)) / 1000;
    // Of the factor 10^15, 10^9 turns the distance into metres and 10^6, under the root, turns m/s
    // into km/s.
    OrbitalSpeed = std::sqrt(kG * (system.Mass + Mass) / (DistanceKM * kPetaSingle));
    TidallyLockedTime = CalcTidallyLockedTime(system);
    TidallyLocked = IsTidallyLocked(system);
    SurfaceGravity = kG * (Mass / TSystem::SunMass) * TSystem::SunMass / Square(Radius * 1000) /
                     TSystem::EarthGForce;
    AtmoPressure = std::sqrt(SurfaceGravity) * std::pow(std::sqrt(Density), 0.5);
    // The second term comes to sqrt(DistanceAU) x i, so planet 2 at 1 AU takes 365.25 + 2 = 367.25
    // days.
    SidericDays = DistanceAU * 365.25 + std::sqrt(DistanceAU) * Square(i) * (1.0 / i);
    SidericYears = SidericDays / 365.25;
    Rotationspeed = CalcRotationSpeed();

    // The total is one and a half times alpha, which brings back the draw itself apart from
    // rounding: 0.6 gives 0.4 + 0.2.
    AlbedoAlpha = RandomDouble(0, 1) / 1.5;
    AlbedoBeta = AlbedoAlpha / 2;
    AlbedoTotal = AlbedoAlpha + AlbedoBeta;

    SolarConstant = system.CorrectedHeatOutput / (kFourPi * Square(DistanceKM * std::pow(10.0, 9)));
    SolarCorrectedConstant = SolarConstant / 4;
    SurfaceEnergy = system.MegaWattPerSquareMeter * std::pow(10.0, 6) * system.StarSurface /
                    (kFourPi * Square(DistanceAU * TSystem::AstronomicalUnitM));
    // CalcLithosphere picks its band by this value, so it has to be set first. Density 4 gives
    // sqrt(100) x 4 = 40.
    ElementMass = std::sqrt(Density * 25) * Density;

    CalcAtmosphere();
    CalcLithosphere();
    // The greenhouse effect depends on the size class.
    CalcSizeCategory();
    GreenHouseEffect = CalcGreenhouseEffect(i);

    // Because of the fourth root, sixteen times the surface energy only doubles the temperature.
    TemperatureKelvin = std::pow(SurfaceEnergy / 4 / TSystem::Boltzmann, 0.25);
    TemperatureCelsius = TemperatureKelvin - TSystem::CelsiusKelvin;
    // The two factor ranges do not overlap, which keeps the minimum below the maximum. A locked
    // planet doubles both: 280 K with factors 0.8 and 1.2 gives 224 and 336 K, or 448 and 672 K
    // when locked.
    TemperatureMin = TemperatureKelvin * RandomDouble(0.699999988079071, 0.8999999761581421) *
                     (TidallyLocked + 1);
    TemperatureMax = TemperatureKelvin * RandomDouble(1.100000023841858, 1.2999999523162842) *
                     (TidallyLocked + 1);
    TemperatureMinCorrected = TemperatureMin + GreenHouseEffect - TSystem::CelsiusKelvin;
    TemperatureMaxCorrected = TemperatureMax + GreenHouseEffect - TSystem::CelsiusKelvin;
    Temperature = (TemperatureMinCorrected + TemperatureMaxCorrected) / 2;
    // Half the span, doubled again for a locked planet: -20 and 60 degrees give 40, or 80 when
    // locked. CalcWeather reads it.
    TemperatureDifference =
        (TemperatureMaxCorrected - TemperatureMinCorrected) / 2 * (TidallyLocked + 1);

    CalcHydrosphere();
    CalcESI();
    // This has to precede CalcCategory, which joins the temperature and size names into its key.
    CalcTemperatureCategory();
    CalcWeather();
    CalcCategory();

    Resources = RandomDouble(0, 1) * std::sqrt(Density / i) / 2.5;
    // The cap can take effect only when Density / i is above 6.25, whose root is the divisor 2.5.
    if (Resources > 1) Resources = 1;
    CalcEvaluationScore(system);
}

// The spacing follows the Titius-Bode pattern. With MassCalculated 1 and a class other than W,
// planets 1 and 2 lie at about 0.76 and 1.11 AU. Only class W uses k, which equals 10 / sqrt(m),
// so m = 4 gives 5.
double TPlanet::CalcDistanceAU(const TSystem& system, int i) const {
    const double m = system.MassEstimated;
    const double k = std::sqrt(m * 100) / m;
    if (system.SpectralType == "W")
        return (0.4000000059604645 + 0.30000001192092896 * std::pow(2.0, i)) *
               (system.MassCalculated / k);
    return (0.4000000059604645 + 0.30000001192092896 * std::pow(2.0, i - 0.75)) *
           system.MassCalculated;
}

double TPlanet::CalcMass(const TSystem& /*system*/, int /*i*/) const {
    const double x = RandomDouble(0, 10) + 1;
    const int e = RandomInt(21, 29);
    return std::pow(10.0, e) * x;
}

double TPlanet::CalcRotationSpeed() const {
    if (TidallyLocked != 0) return 0;
    return std::log10(SidericDays) / SidericYears;
}

int TPlanet::IsTidallyLocked(const TSystem& system) const {
    return TidallyLockedTime > system.Age ? 0 : 1;
}

// The distance enters in metres to the sixth power, so a planet twice as far out takes 64 times as
// long to lock.
double TPlanet::CalcTidallyLockedTime(const TSystem& system) const {
    return 6 * std::pow(DistanceKM * std::pow(10.0, 9), 6) * Radius * 1000 *
           (3 * std::pow(10.0, 10)) / (Mass * Square(system.Mass)) * std::pow(10.0, 10);
}

// The factor (11 - i) / 2 falls from 5 at planet 1 to 0.5 at planet 10. Energy 400 with albedo
// 0.75 gives sqrt(100) x 5 = 50 for planet 1, and 62.5 when it is locked.
double TPlanet::CalcGreenhouseEffect(int i) const {
    const double s = std::sqrt(SurfaceEnergy * (1 - AlbedoTotal)) * (11 - i) / 2 *
                     (1 + TidallyLocked * (1 - AlbedoTotal));
    if (SizeCategory == "Brown Dwarf")
        return s + std::sqrt(std::sqrt(Radius) * Mass / std::pow(10.0, 27));
    return s;
}
