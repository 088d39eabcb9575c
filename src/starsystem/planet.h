// TPlanet: one planet of a generated star system, with its orbit, physics, classification,
// Earth Similarity Index and evaluation score.
//
//   TPlanet maker;
//   maker.CalcPlanetSystem(system, 0);     // draws a new star on system, then its planets
//   const TPlanet& first = *system.Planet[1];
//
// CalcPlanetSystem makes `Planets` planets (10) as elements 1 to 10 of system.Planet; the
// array holds at most 20, and a larger count makes 20. Per planet the random draws come in a
// fixed order: two for the mass, one albedo, two temperature factors, one for the resources.
// The lookups read their tables from the built-in data and move DataPointer. Figures that are
// not numbers match no table row and fail every test of the score.
#pragma once

#include <string>

class TSystem;

class TPlanet {
  public:
    int Planets = 10;
    std::string id;
    double DistanceAU = 0;
    double DistanceKM = 0;  // millions of km
    double Mass = 0;        // kg
    double Density = 0;
    double Volume = 0;
    double Radius = 0;
    std::string Category;
    std::string SizeCategory;
    std::string TemperatureCategory;
    double EscapeVelocity = 0;
    double OrbitalSpeed = 0;
    double SurfaceGravity = 0;
    double AtmoPressure = 0;
    double SidericDays = 0;
    double SidericYears = 0;
    double Rotationspeed = 0;
    double AlbedoAlpha = 0;
    double AlbedoBeta = 0;
    double AlbedoTotal = 0;
    double SolarConstant = 0;
    double SolarCorrectedConstant = 0;
    double SurfaceEnergy = 0;
    double TemperatureKelvin = 0;
    double TemperatureCelsius = 0;
    double GreenHouseEffect = 0;
    int TidallyLocked = 0;
    double TidallyLockedTime = 0;
    double TemperatureMin = 0;
    double TemperatureMax = 0;
    double TemperatureMinCorrected = 0;
    double TemperatureMaxCorrected = 0;
    double TemperatureDifference = 0;
    double Temperature = 0;  // degrees Celsius
    double ElementMass = 0;
    double MaximumAtmosphereMass = 0;
    double MaximumHydrosphereMass = 0;
    double MaximumLithosphereMass = 0;
    std::string Atmosphere;
    std::string Hydrosphere;
    std::string Lithosphere;
    std::string Weather;
    double Resources = 0;
    int InsideHabitableZone = 0;
    int SuitableClimateZone = 0;
    int SuitablePlanetCategory = 0;
    int PlanetNotTidalLocked = 0;
    int StarSuitableForLife = 0;
    int SuitableDensity = 0;
    int SuitableGForce = 0;
    int SuitableAtmospherePressure = 0;
    int SuitableRotationSpeed = 0;
    int SuitableTemperature = 0;
    int PlateTectonics = 0;
    double EvaluationScore = 0;
    double ESI = 0;
    double ESIRadius = 0;
    double ESIDensity = 0;
    double ESITemperature = 0;
    double ESICosmicSpeed = 0;
    double ESIInterior = 0;
    double ESISurface = 0;
    int TempID = 0;
    int SizeID = 0;

    double CalcDistanceAU(const TSystem& system, int i) const;
    // A random mass in kg; the arguments are not used.
    double CalcMass(const TSystem& system, int i) const;
    double CalcRotationSpeed() const;
    int IsTidallyLocked(const TSystem& system) const;
    double CalcTidallyLockedTime(const TSystem& system) const;
    double CalcGreenhouseEffect(int i) const;
    // Lookups over the planet tables; each writes its own fields and returns 0. Bands are
    // from <= value < to, a later matching row wins.
    int CalcSizeCategory();
    int CalcTemperatureCategory();
    int CalcCategory();
    int CalcAtmosphere();
    int CalcHydrosphere();
    int CalcLithosphere();
    int CalcWeather();
    // Sets EvaluationScore (0 to 100) and InsideHabitableZone; returns 0.
    int CalcEvaluationScore(const TSystem& system);
    // Sets the similarity terms and returns ESI (0 when it is not a number).
    double CalcESI();
    // The flag is not used.
    int CalcPlanetSystem(TSystem& system, int flag);

  private:
    void CalcPlanet(const TSystem& system, int i);
};
