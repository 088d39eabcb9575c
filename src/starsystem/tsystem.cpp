#include "starsystem/tsystem.h"

#include "base/built_in_data.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "starsystem/catalogues.h"

namespace {

constexpr int kSpectralTable = 2;
constexpr int kMassExponentTable = 6;

}  // namespace

int TSystem::Init() {
    // Float sums, as the draw compares against them: 0.14, 0.28, ... 0.98, 1.12, 1.12.
    for (std::size_t i = 1; i < SpectralThresholds.size(); ++i)
        SpectralThresholds[i] = SpectralThresholds[i - 1] + SpectralWeights[i];

    TStarData::Init();
    TCategory::Init();

    // The ninth row ("R") is left out: the generator never draws it.
    RestoreData(kSpectralTable);
    for (std::size_t row = 0; row < 8; ++row)
        for (auto& cell : SpectralTable[row]) cell = DataReadText();

    RestoreData(kMassExponentTable);
    for (auto& row : MassExponentTable)
        for (auto& cell : row) cell = DataReadInt();
    return 0;
}

int TSystem::NewRandomSystem() {
    SeedRandom(Millisecs());
    SpectralType = CalcSpectralType();
    Subclass = IntText(RandomInt(0, 9));
    LuminanceClass = RandomInt(1, 5);
    Giant = CalcGiant();
    SpectralClass = CalcSpectralClass();
    Title = CreateName();
    return 0;
}

std::string TSystem::CalcSpectralType() const {
    const double r = RandomDouble(0, 1);
    // Both bounds count and a later type wins, so a draw on a threshold goes to the next type.
    std::string type;
    for (std::size_t i = 0; i < SpectralTypes.size(); ++i)
        if (SpectralThresholds[i] <= r && r <= SpectralThresholds[i + 1]) type = SpectralTypes[i];
    return type;
}

int TSystem::CalcGiant() const {
    if (SpectralType == "G" || SpectralType == "W") return 0;
    return RandomInt(0, 1);
}

std::string TSystem::CalcSpectralClass() const {
    const auto text = [](const std::string& key) {
        return LocalisedText ? LocalisedText(key) : std::string();
    };
    std::string stage = text("SOLAR_MAINSEQUENCE");
    if (Giant == 1) stage = text("SOLAR_GIANT");
    if (SpectralType == "W") stage = text("SOLAR_WHITEDWARF");
    // An undrawn system has luminosity class 0, which names no class.
    const bool known = LuminanceClass >= 1 && LuminanceClass <= 5;
    const std::string luminance = known ? LuminanceClasses[LuminanceClass - 1] : std::string();
    return SpectralType + Subclass + "-" + luminance + " [" + stage + "]";
}
