// TSystem: one generated star system, from the random draw of its class to the physical figures
// of its star, its habitable zone and its name.
//
//   TSystem::LocalisedText = TLocale::Get;   // the stage words of the class text
//   TSystem::Init();                 // once per process: class-level tables and catalogues
//   TSystem::SetStar(SystemIndex);   // seed words of the name generator
//   auto system = std::make_shared<TSystem>();
//   system->NewRandomSystem();       // reseeds the generator from Millisecs() and draws
//   system->Giant = 1;               // optional, before the physics
//   system->CalcSystem();            // the star's figures
//
// The same clock value gives the same system to the last digit: every figure follows the
// order of operations and the single or double precision of its formula, and the random draws
// come one per statement in a fixed order. Figures that are not numbers pass on silently.
// A system used before its draw computes from empty catalogue texts (zeros) and does not crash.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPlanet;

class TSystem {
  public:
    int id = 1;
    std::array<double, 3> Position{};
    std::array<int, 3> RGB{255, 255, 255};
    std::string Title;
    std::string SpectralType;
    std::string Subclass;
    int LuminanceClass = 0;
    int Giant = 0;
    int SpectralID = 0;
    std::string SpectralClass;
    double Distance = 0;
    double AbsoluteMagnitude = 0;
    double BolometricMagnitude = 0;
    int TemperatureCalculated = 0;
    double TemperatureTypical = 0;
    double TemperatureEstimated = 0;
    double RadiusCalculated = 0;
    double RadiusTypical = 0;
    double RadiusEstimatedSun = 0;
    double RadiusEstimatedKM = 0;
    double RadiusEstimatedAU = 0;
    double MassCalculated = 0;
    double MassTypical = 0;
    double MassEstimated = 0;
    double DensitySun = 0;
    double Density = 0;
    double Infrared = 0;
    double Luminance = 0;
    double LuminanceWatt = 0;
    double PeakRadiation = 0;
    std::string PeakVisible;
    double Gravity = 0;
    double CorrectedHeatOutput = 0;
    double MegaWattPerSquareMeter = 0;
    double Watt = 0;
    double StarSurface = 0;
    std::string SpectralLines;
    double SurfaceTemperature = 0;
    double Radius = 0;  // km
    double Mass = 0;    // kg
    double GravityG = 0;
    double Metallicity = 0;
    double Lifetime = 0;  // years
    double Age = 0;       // years
    double Death = 0;
    double LifetimePassed = 0;
    std::string Fate;
    int StarOldEnough = 0;
    int SpectrumSuitable = 0;
    int MetallicitySuitable = 0;
    double MinimumPlanetDistance = 0;
    double EscapeVelocity1AU = 0;
    std::string PopulationType;
    // The habitable zone's inner edge, middle and outer edge; distances in AU and in 10^7 km.
    double HZMinAverageTemperature = 0;
    double HZMinSurfaceEnergy = 0;
    double HZMinSurfaceEnergyCorrected = 0;
    double HZMinSolarConstant = 0;
    double HZMinMinimumPlanetDistanceAU = 0;
    double HZMinMinimumPlanetDistanceKM = 0;
    double HZOptAverageTemperature = 0;
    double HZOptSurfaceEnergy = 0;
    double HZOptSurfaceEnergyCorrected = 0;
    double HZOptSolarConstant = 0;
    double HZOptMinimumPlanetDistanceAU = 0;
    double HZOptMinimumPlanetDistanceKM = 0;
    double HZMaxAverageTemperature = 0;
    double HZMaxSurfaceEnergy = 0;
    double HZMaxSurfaceEnergyCorrected = 0;
    double HZMaxSolarConstant = 0;
    double HZMaxMinimumPlanetDistanceAU = 0;
    double HZMaxMinimumPlanetDistanceKM = 0;
    double HabitableZoneMinimum = 0;
    double HabitableZoneOptimum = 0;
    double HabitableZoneMaximum = 0;
    // Elements 1 to 10 hold the planets; element 0 stays empty.
    std::array<std::shared_ptr<TPlanet>, 21> Planet;

    // Physical constants: exact doubles, most of them the single-precision value of a short
    // decimal (0.33 is 0.33000001311302185).
    static constexpr double PlanetAlbedoAlpha = 0.33000001311302185;
    static constexpr double PlanetAlbedoBeta = 0.03999999910593033;
    static constexpr double GreenhouseEffect = 24;
    static constexpr double MinimumHZTemperature = -50;
    static constexpr double OptimumHZTemperature = 0;
    static constexpr double MaximumHZTemperature = 50;
    static constexpr double MinimumGForce = 0.5;
    static constexpr double MaximumGForce = 5;
    static constexpr double MinimumAtmoPressure = 0.125;
    static constexpr double MaximumAtmoPressure = 2;
    static constexpr double MinimumRotationSpeed = 0.25;
    static constexpr double MaximumRotationSpeed = 2.25;
    static constexpr double MinimumDensity = 2.5;
    static constexpr double MaximumDensity = 7;
    static constexpr double AstronomicalUnitKM = 149597872;
    static constexpr double AstronomicalUnitM = 149597863936;
    static constexpr double SunRadiusKM = 696342;
    static constexpr double SunRadiusM = 696342016;
    static constexpr double SunLuminance = 3.8469945049482474e20;
    static constexpr double SunTemperature = 5796;
    static constexpr double CelsiusKelvin = 273.29998779296875;
    static constexpr double Boltzmann = 5.670399971791085e-08;  // Stefan-Boltzmann
    static constexpr double Parsec = 3.261564016342163;
    static constexpr double Earthradius = 6378160128;
    static constexpr double SunPlane = 8750491648;
    static constexpr double EarthPlane = 5.1121158055528917e20;
    static constexpr double EarthGForce = 9.806650161743164;
    static constexpr double SunMass = 1.9889999628067018e30;
    static constexpr double SunPower = 30;
    static constexpr double SunDensity = 1.4079999923706055;
    static constexpr double LightYearM = 9460720957652992;
    static constexpr double LightYearKM = 9460720336896;
    static constexpr double LightYearAU = 1.5812523997738026e-05;
    static constexpr double LightYearsAUs = 63241012;
    static constexpr double GravitationalConstant = 6.669999969011187e-11;
    static constexpr double ChandrasekharLimit = 1.440000057220459;
    static constexpr double TolmanOppenHeimerVolkoff = 3;
    static constexpr double MMWBoltzmann = 1.3799999952316284e-23;

    // Fills the class-level tables and loads the catalogues; returns 0.
    static int Init();
    // Reseeds the generator from Millisecs() and draws type, subclass, luminosity class, giant
    // flag, class text and name; returns 0.
    int NewRandomSystem();
    // The star's physical figures from the drawn class; returns 0.
    int CalcSystem();
    std::string CalcSpectralType() const;
    std::string CalcSpectralClass() const;
    int CalcGiant() const;
    double CalcDistance() const;
    double CalcMinimumDistance() const;
    float CalcRadius(float a, float b) const;
    double CalcAge() const;
    std::string CalcFate() const;
    int CalcOldEnough() const;
    int CalcSpectrumSuitable() const;
    double CalcEscapeVelocity(double d) const;
    int CalcMetallicityLife() const;
    // Bolometric correction, giant exponent, peak wavelength, band from, band to and band name
    // (0) of the type; empty for a type with no row.
    std::vector<float> GetStarCorrection(const std::string& type) const;
    std::string GetPeakVisible(float w) const;
    std::string GetSpectralLines(const std::string& type) const;
    // Degrees Celsius at d AU; sets Watt.
    double CalcTemperatureAt(float d);
    // Name generator: one step of the seed words; new seed words advanced by 4 × n steps; the
    // name, which makes 4 steps and draws the Greek letter.
    static int Tweakseed();
    std::string CreateName() const;
    static int SetStar(int n);

    // The localised text under a key ("SOLAR_GIANT", ...), given by the program (its locale):
    // the model keeps no texts of its own. Without a lookup every text is "".
    static inline std::function<std::string(const std::string&)> LocalisedText;

    // Class-level tables, shared by every system.
    static inline std::array<std::string, 8> SpectralTypes{"O", "B", "A", "F", "G", "K", "M", "W"};
    static inline std::array<std::string, 5> LuminanceClasses{"I", "II", "III", "IV", "V"};
    static inline std::array<float, 10> SpectralWeights{0.0f,  0.14f, 0.14f, 0.14f, 0.14f,
                                                        0.14f, 0.14f, 0.14f, 0.14f, 0.0f};
    static inline std::array<int, 11> EvaluationWeights{10, 10, 10, 5, 25, 8, 15, 8, 5, 24, 10};
    static inline std::array<float, 10> SpectralThresholds{};
    // No braces: clang 14 crashes on a braced initialiser of this nested array of strings; a
    // static array starts empty all the same.
    static inline std::array<std::array<std::string, 8>, 9> SpectralTable;
    static inline std::array<std::array<int, 3>, 10> MassExponentTable{};
    static inline std::array<std::string, 24> GreekLetters{
        "Alpha", "Beta",   "Chi",   "Delta", "Epsilon", "Eta",     "Gamma",   "Iota",
        "Kappa", "Lambda", "My",    "Ny",    "Omega",   "Omicron", "Phi",     "Pi",
        "Psi",   "Rho",    "Sigma", "Tau",   "Theta",   "Xi",      "Ypsilon", "Zeta"};
    static inline std::array<int, 3> NameSeed{};

  private:
    // One edge of the habitable zone at the planet temperature given, in kelvin.
    void CalcHabitableEdge(double temperature, double factor, double& averageTemperature,
                           double& surfaceEnergy, double& surfaceEnergyCorrected,
                           double& solarConstant, double& distanceAU, double& distanceKM) const;
};

// The name generator's 32 two-letter syllables ("." stands for no letter), written twice;
// only the first 64 characters are used.
inline constexpr std::string_view Digrams =
    "..lexegezacebisousesarmaindirea.eratenberalavetiedorquanteisrion"
    "..lexegezacebisousesarmaindirea.eratenberalavetiedorquanteisrion";

// The star system on show.
inline std::shared_ptr<TSystem> CurrentSystem;
