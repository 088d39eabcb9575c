// The star's physical figures. Every formula keeps its written order of operations and the
// single or double precision of its terms, so that a seed gives the same figures to the last
// digit; constants written as long doubles are the single-precision values of short decimals.
#include <cmath>
#include <numbers>

#include "platform/core/numeric.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "starsystem/catalogues.h"
#include "starsystem/square.h"
#include "starsystem/tsystem.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFourPi = 12.566370614359172;
// Wien's displacement constant in nm K, as the program has it.
constexpr double kWien = 2898000.0019073486;
// 4 pi times the Stefan-Boltzmann constant.
constexpr double kFourPiSigma = 7.125634757717856e-07;
// Twice the gravitational constant, 1.334e-10 in single precision.
constexpr double kTwoG = 1.3339999938022373e-10;
// 1 - PlanetAlbedoAlpha - PlanetAlbedoBeta, computed in double.
constexpr double kAbsorbed = 0.6299999877810478;

double Num(const std::string& text) {
    return LeadingDecimal(text);
}

}  // namespace

int TSystem::CalcSystem() {
    static const TStarData kNoClass;
    const TStarData* found = TStarData::Read(SpectralType + Subclass);
    const TStarData& data = found ? *found : kNoClass;

    SpectralID = 0;
    int index = 0;
    for (const std::string& type : SpectralTypes) {
        if (type == SpectralType) SpectralID = index;
        ++index;
    }

    const std::vector<float> correction = GetStarCorrection(SpectralType);
    const auto element = [&](std::size_t i) {
        return i < correction.size() ? correction[i] : 0.0f;
    };
    const float c0 = element(0);  // bolometric correction
    const float c1 = element(1);  // giant exponent
    const float c2 = element(2);  // peak wavelength of the type

    for (double& coordinate : Position) coordinate = RandomDouble(-5000, 5000);
    Distance = CalcDistance();

    AbsoluteMagnitude =
        Num(data.MagAbs) - Giant * std::pow(static_cast<double>(LuminanceClass), c1);
    BolometricMagnitude = AbsoluteMagnitude + c0;
    TemperatureCalculated = TruncToInt(kWien / c2);
    TemperatureTypical = Num(data.Temperature);
    TemperatureEstimated = (TemperatureCalculated + TemperatureTypical) / 2 *
                           RandomDouble(0.699999988079071, 1.2999999523162842);
    Luminance = std::pow(10.0, (4.829999923706055 - AbsoluteMagnitude) / 2.5) *
                RandomDouble(0.8999999761581421, 1.100000023841858);
    RadiusCalculated = std::sqrt(Luminance) / Square(TemperatureEstimated / SunTemperature) *
                       RandomDouble(0.8999999761581421, 1.100000023841858);
    RadiusTypical = Num(data.Radius) * RandomDouble(0.8999999761581421, 1.100000023841858);
    RadiusEstimatedSun =
        CalcRadius(static_cast<float>(RadiusCalculated), static_cast<float>(RadiusTypical));
    RadiusEstimatedKM = RadiusEstimatedSun * SunRadiusKM;
    RadiusEstimatedAU = RadiusEstimatedKM / AstronomicalUnitKM;

    MassCalculated = std::pow(Luminance, 0.2857142984867096);
    MassTypical = Num(data.Mass);
    MassEstimated = (MassCalculated + MassTypical) / 2;
    Mass = MassEstimated * SunMass;
    // Mass over radius, not over its cube: the program's own density figure.
    DensitySun = MassEstimated / RadiusEstimatedSun;
    Density = DensitySun * SunDensity;

    Infrared = Num(data.Correction2);
    LuminanceWatt = kFourPiSigma * Square(RadiusEstimatedKM * 1000) *
                    std::pow(TemperatureEstimated, 4) * Infrared;
    PeakRadiation = Num(data.WaveLength);
    PeakVisible = GetPeakVisible(static_cast<float>(PeakRadiation));
    Gravity = std::sqrt(kTwoG * Mass / (RadiusEstimatedKM * std::pow(10.0, 9)));
    GravityG = Gravity / EarthGForce;
    CorrectedHeatOutput = LuminanceWatt * Infrared;
    SpectralLines = GetSpectralLines(SpectralType);
    SurfaceTemperature = (TemperatureCalculated + TemperatureTypical) / 2;
    MegaWattPerSquareMeter =
        5.670000076293945e-07 * std::pow(SurfaceTemperature, 4) / std::pow(10.0, 7);
    Radius = RadiusEstimatedKM;
    StarSurface = kFourPi * Square(Radius * 1000);

    Lifetime = std::pow(10.0, 10) * std::pow(MassEstimated, -2.5);
    Age = CalcAge();
    Death = Lifetime - Age;
    LifetimePassed = Age / Lifetime * 100;
    Metallicity = std::log10(Age / (Lifetime / 2.011197328567505));
    MetallicitySuitable = CalcMetallicityLife();
    Fate = CalcFate();
    StarOldEnough = CalcOldEnough();
    EscapeVelocity1AU = CalcEscapeVelocity(1);
    SpectrumSuitable = CalcSpectrumSuitable();

    const double whiteDwarf = SpectralType == "W" ? 0.10000000149011612 : 1;
    CalcHabitableEdge(299.29998779296875, whiteDwarf, HZMinAverageTemperature, HZMinSurfaceEnergy,
                      HZMinSurfaceEnergyCorrected, HZMinSolarConstant, HZMinMinimumPlanetDistanceAU,
                      HZMinMinimumPlanetDistanceKM);
    CalcHabitableEdge(249.29998779296875, whiteDwarf, HZOptAverageTemperature, HZOptSurfaceEnergy,
                      HZOptSurfaceEnergyCorrected, HZOptSolarConstant, HZOptMinimumPlanetDistanceAU,
                      HZOptMinimumPlanetDistanceKM);
    CalcHabitableEdge(199.29998779296875, whiteDwarf, HZMaxAverageTemperature, HZMaxSurfaceEnergy,
                      HZMaxSurfaceEnergyCorrected, HZMaxSolarConstant, HZMaxMinimumPlanetDistanceAU,
                      HZMaxMinimumPlanetDistanceKM);

    MinimumPlanetDistance = CalcMinimumDistance() * whiteDwarf;
    return 0;
}

// Works back from a planet's temperature to its distance and writes each stage through the
// references. At 299.3 K the surface energy is about 455 W/m², 722 once divided by the absorbed
// share, and 2889 as solar constant, since a sphere has four times the area of the disc that
// catches the light. LuminanceWatt must be set beforehand.
void TSystem::CalcHabitableEdge(double temperature, double factor, double& averageTemperature,
                                double& surfaceEnergy, double& surfaceEnergyCorrected,
                                double& solarConstant, double& distanceAU,
                                double& distanceKM) const {
    averageTemperature = temperature;
    surfaceEnergy = std::pow(temperature, 4) * Boltzmann;
    surfaceEnergyCorrected = surfaceEnergy / kAbsorbed;
    solarConstant = surfaceEnergyCorrected * 4;
    // Inverts S = L / (4 pi r²) for r in metres, then converts to AU.
    distanceAU = std::sqrt(0.25 * LuminanceWatt / kPi / solarConstant) / AstronomicalUnitM * factor;
    // The white-dwarf factor counts twice here, as the program has it.
    distanceKM = distanceAU * AstronomicalUnitKM / std::pow(10.0, 7) * factor;
}

double TSystem::CalcDistance() const {
    return std::sqrt(Square(Position[0]) + Square(Position[1]) + Square(Position[2]));
}

// In solar radii: radius 2 gives 1, while a "W" star of radius 0.01 gives 0.00125, which
// CalcSystem then scales by its white-dwarf factor.
double TSystem::CalcMinimumDistance() const {
    if (SpectralType == "W") return Square(5 * RadiusEstimatedSun) / 2;
    return std::sqrt(RadiusEstimatedSun / 2);
}

// Returns the larger value. A comparison with a NaN fails and returns a, so a NaN passes on from a
// but not from b.
float TSystem::CalcRadius(float a, float b) const {
    return a <= b ? b : a;
}

double TSystem::CalcAge() const {
    // The ratio of the two radii becomes a share of the lifetime: equal radii give 0.5, 1 against
    // 2 gives 0.25, and 2 against 1 gives 0.75.
    const double x = RadiusCalculated <= RadiusTypical ? RadiusCalculated / 2 / RadiusTypical
                                                       : 1 - RadiusTypical / 2 / RadiusCalculated;
    // Up to 10^10 years the share is scaled by luminosity class, 0.918 for class 5 and about 0.18
    // for class 1. Beyond that, or for a NaN, the age is drawn instead, so only some stars use
    // this extra random number.
    if (x * Lifetime <= std::pow(10.0, 10))
        return x * Lifetime * (18.360000610351562 * LuminanceClass / 100);
    return std::pow(10.0, 10) * RandomDouble(0.5, 1.100000023841858);
}

// Each range includes its lower bound, so exactly 8 solar masses gives "Pulsar". A negative mass
// or a NaN matches no range and gives an empty text.
std::string TSystem::CalcFate() const {
    const double m = MassEstimated;
    if (m >= 0 && m < 8) return "White Dwarf";
    if (m >= 8 && m < 15) return "Pulsar";
    if (m >= 15 && m < 25) return "Neutron Star";
    if (m >= 25) return "BLACK Hole";
    return "";
}

int TSystem::CalcOldEnough() const {
    return Lifetime > std::pow(10.0, 9) && Age > std::pow(10.0, 9) ? 1 : 0;
}

// Only the exact band name "Ultraviolet" rules a star out; the "-" of an unmatched wavelength
// counts as suitable.
int TSystem::CalcSpectrumSuitable() const {
    return PeakVisible == "Ultraviolet" ? 0 : 1;
}

// With d in AU, the factor 10^9 turns km into metres and, under the root, m/s into km/s: one solar
// mass at 1 AU gives about 42.
double TSystem::CalcEscapeVelocity(double d) const {
    return std::sqrt(kTwoG * Mass / (d * AstronomicalUnitKM * std::pow(10.0, 9)));
}

// The bound of -0.5 corresponds to an age of about 16% of the lifetime.
int TSystem::CalcMetallicityLife() const {
    return Metallicity > -0.5 ? 1 : 0;
}

std::vector<float> TSystem::GetStarCorrection(const std::string& type) const {
    std::vector<float> correction;
    for (const auto& row : SpectralTable) {
        if (row[0] != type) continue;
        correction.assign(6, 0.0f);
        // Column 0 is the key, so element i comes from column i + 1.
        for (std::size_t i = 0; i < correction.size(); ++i)
            correction[i] = static_cast<float>(Num(row[i + 1]));
    }
    return correction;
}

std::string TSystem::GetPeakVisible(float w) const {
    // By the class's own wavelength, over the eight bands; the last match wins.
    std::string band = "-";
    // Init fills these eight rows and leaves the ninth empty.
    for (std::size_t row = 0; row < 8; ++row) {
        const auto& columns = SpectralTable[row];
        // The lower bound is included and the upper is not, so a wavelength on a shared border
        // falls in the band that starts there.
        if (w >= Num(columns[4]) && w < Num(columns[5])) band = columns[6];
    }
    return band;
}

std::string TSystem::GetSpectralLines(const std::string& type) const {
    std::string lines = "-";
    for (const auto& row : SpectralTable)
        if (row[0] == type) lines = row[7];
    return lines;
}

// Needs MegaWattPerSquareMeter and StarSurface from CalcSystem. The star's whole output is spread
// over a sphere of radius d; a quarter of that flux sets the balance temperature, with no albedo
// or greenhouse term. A flux of 1361 W/m² gives about 278.3 K, or 5 degrees Celsius.
double TSystem::CalcTemperatureAt(float d) {
    // The distance term as the planet model takes it: (d AU in metres) squared.
    const double distance = Square(d * AstronomicalUnitM);
    Watt = MegaWattPerSquareMeter * std::pow(10.0, 6) * StarSurface / (kFourPi * distance);
    return std::pow(Watt / 4 / Boltzmann, 0.25) - CelsiusKelvin;
}
