// The planet's classification lookups, its Earth Similarity Index and its evaluation score.
#include <array>
#include <cmath>
#include <string>

#include "base/built_in_data.h"
#include "platform/core/text.h"
#include "starsystem/planet.h"
#include "starsystem/tsystem.h"

namespace {

constexpr int kCategoryTable = 7;
constexpr int kSizeTable = 8;
constexpr int kTemperatureTable = 9;
constexpr int kWeatherTable = 10;
constexpr int kAtmosphereTable = 11;
constexpr int kHydrosphereTable = 12;
constexpr int kLithosphereTable = 13;

// Reads the table afresh, row by row as texts, and tests each row as soon as it is read.
template <std::size_t Columns, typename OnRow>
void ScanTable(int table, int rows, OnRow onRow) {
    RestoreData(table);
    std::array<std::string, Columns> row;
    for (int r = 0; r < rows; ++r) {
        // Cells come from one running sequence, so Columns must match the table's width; otherwise
        // every later row would start at the wrong cell.
        for (auto& cell : row) cell = DataReadText();
        onRow(r, row);
    }
}

template <std::size_t Columns>
bool InBand(double value, const std::array<std::string, Columns>& row) {
    return value >= LeadingDecimal(row[0]) && value < LeadingDecimal(row[1]);
}

// Gives 1 when x equals the reference and less the further they part: three times the reference
// leaves 0.5 before the weight is applied. A negative x makes the base negative, and its
// fractional power is not a number; CalcESI relies on its final check for that.
double Similarity(double x, double reference, double weight) {
    return std::pow(1 - std::abs((x - reference) / (x + reference)), weight);
}

// A composition: the name and the upper bound of the row whose band holds the value.
void LookupComposition(int table, int rows, double value, std::string& name, double& maximum) {
    ScanTable<4>(table, rows, [&](int, const auto& row) {
        // Without a matching band both outputs stay as they were. The callers preset only the
        // name, so the maximum keeps its earlier value.
        if (!InBand(value, row)) return;
        name = row[2];
        maximum = LeadingDecimal(row[1]);
    });
}

bool Within(double value, double lo, double hi) {
    return lo <= value && value <= hi;
}

}  // namespace

// Nothing is reset first: a radius outside every band leaves SizeCategory and SizeID unchanged,
// which on a new planet means an empty name and 0.
int TPlanet::CalcSizeCategory() {
    ScanTable<3>(kSizeTable, 6, [this](int r, const auto& row) {
        if (!InBand(Radius, row)) return;
        SizeCategory = row[2];
        SizeID = r;
    });
    return 0;
}

int TPlanet::CalcTemperatureCategory() {
    ScanTable<3>(kTemperatureTable, 7, [this](int r, const auto& row) {
        if (!InBand(Temperature, row)) return;
        TemperatureCategory = row[2];
        // The number runs against the row order: row 0 gives 6 and row 6 gives 0.
        TempID = 6 - r;
    });
    return 0;
}

int TPlanet::CalcCategory() {
    Category = "None";
    // The key is both names with one space between, such as "Temperate Rock", and must equal the
    // row's first cell exactly. Both category lookups must therefore have run.
    const std::string key = TemperatureCategory + " " + SizeCategory;
    ScanTable<2>(kCategoryTable, 42, [&](int, const auto& row) {
        if (row[0] == key) Category = row[1];
    });
    return 0;
}

int TPlanet::CalcAtmosphere() {
    Atmosphere = "None";
    LookupComposition(kAtmosphereTable, 10, Density, Atmosphere, MaximumAtmosphereMass);
    return 0;
}

int TPlanet::CalcHydrosphere() {
    Hydrosphere = "None";
    // The bands are in degrees Celsius, so Temperature must be final before this call.
    LookupComposition(kHydrosphereTable, 10, Temperature, Hydrosphere, MaximumHydrosphereMass);
    return 0;
}

int TPlanet::CalcLithosphere() {
    Lithosphere.clear();
    LookupComposition(kLithosphereTable, 25, ElementMass, Lithosphere, MaximumLithosphereMass);
    return 0;
}

int TPlanet::CalcWeather() {
    Weather = '-';
    ScanTable<3>(kWeatherTable, 6, [this](int, const auto& row) {
        if (InBand(TemperatureDifference, row)) Weather = row[2];
    });
    return 0;
}

double TPlanet::CalcESI() {
    // The circular orbital speed at the planet's surface, km/s.
    const double speed = std::sqrt(TSystem::GravitationalConstant * Mass / (Radius * 1000)) / 1000;
    // The references are Earth's figures, so a planet that matches them all scores 1 in each term.
    ESIRadius = Similarity(Radius, 6378, 0.5699999928474426);
    ESIDensity = Similarity(Density, 5.514999866485596, 1.0700000524520874);
    ESITemperature = Similarity(Temperature, 15, 5.579999923706055);
    ESICosmicSpeed = Similarity(speed, 7.909788131713867, 0.699999988079071);
    ESIInterior = std::sqrt(ESIRadius * ESIDensity);
    ESISurface = std::sqrt(ESITemperature * ESICosmicSpeed);
    // The nested roots amount to the fourth root of the product of all four terms. A single term
    // of 0.0625 beside three of 1 gives 0.5, and a zero term brings the index to 0.
    ESI = std::sqrt(ESIInterior * ESISurface);
    // Only a result that is not a number is reset; an infinite one stands.
    if (std::isnan(ESI)) ESI = 0;
    return ESI;
}

int TPlanet::CalcEvaluationScore(const TSystem& system) {
    const auto& w = TSystem::EvaluationWeights;
    // Each entry is multiplied by the weight of the same index, so EvaluationWeights needs at
    // least eleven elements.
    std::array<int, 11> c{};

    // Between the two limits the count is 2, nearer than the minimum 1, and beyond the maximum 0.
    if (DistanceAU >= system.HZMinMinimumPlanetDistanceAU) c[0] += 1;
    if (DistanceAU > system.HZMaxMinimumPlanetDistanceAU)
        c[0] -= 1;
    else
        c[0] += 1;
    // This stores the weighted count rather than a flag, so it can be twice the weight.
    InsideHabitableZone = c[0] * w[0];

    const bool climate = TemperatureCategory == "Arid" || TemperatureCategory == "Temperate" ||
                         TemperatureCategory == "Cold";
    c[1] = climate ? 1 : -1;
    const bool size =
        SizeCategory == "Dwarf" || SizeCategory == "Rock" || SizeCategory == "Super Earth";
    c[2] = size ? 1 : -1;

    // From here on a failed test counts 0, not -1, and so takes nothing away.
    c[3] = TidallyLockedTime >= system.Age;
    // Any one of the three star flags is enough.
    c[4] = system.StarOldEnough + system.SpectrumSuitable + system.MetallicitySuitable > 0;
    c[5] = Within(Density, TSystem::MinimumDensity, TSystem::MaximumDensity);
    c[6] = Within(SurfaceGravity, TSystem::MinimumGForce, TSystem::MaximumGForce);
    c[7] = Within(AtmoPressure, TSystem::MinimumAtmoPressure, TSystem::MaximumAtmoPressure);
    c[8] = Within(Rotationspeed, TSystem::MinimumRotationSpeed, TSystem::MaximumRotationSpeed);
    c[9] = Within(Temperature, TSystem::MinimumHZTemperature, TSystem::MaximumHZTemperature);
    c[10] = Within(Radius, 6000, 12000);

    int score = c[0] * w[0] + c[1] * w[1] + c[2] * w[2];
    for (std::size_t i = 3; i < c.size(); ++i) score += c[i] * w[i];
    // Taking the first three weights off shifts those tests: the zone ends up adding its weight,
    // nothing or minus its weight for counts 2, 1 and 0. A suitable climate or size adds nothing,
    // and an unsuitable one costs twice its weight.
    score -= w[0] + w[1] + w[2];

    EvaluationScore = score;
    // The sum can be negative, for instance when every test fails, so it is limited at both ends.
    if (EvaluationScore < 0 || std::isnan(EvaluationScore)) EvaluationScore = 0;
    if (EvaluationScore > 100) EvaluationScore = 100;
    return 0;
}
