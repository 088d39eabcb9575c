/*
 * Turns a short list of colour stops into red, green and blue arrays indexed by step. Generate
 * reads the whole description into locals, checks it and only then copies it into the fields, so a
 * rejected one changes nothing. It then takes neighbouring stops in pairs, finds their table
 * entries through StopIndex and fills the entries between them in a straight line.
 */
#include "utility/gradient.h"

#include "platform/core/numeric.h"

namespace {

struct Stop {
    float percent;
    int red;
    int green;
    int blue;
};

// The table entry of a stop at 0 % or more; positions above 100 % are held at the last step.
int StopIndex(float percent, int steps) {
    // With 200 steps, 25 % gives entry 50 and 150 % gives entry 200.
    const double index = percent * static_cast<double>(steps) * 1.0 / 100.0;
    return index > steps ? steps : TruncToInt(index);
}

}  // namespace

TGradient::TGradient()
    : P(Capacity),
      R(Capacity),
      G(Capacity),
      B(Capacity),
      GradientPercent(Capacity),
      GradientRed(Capacity),
      GradientGreen(Capacity),
      GradientBlue(Capacity) {}

bool TGradient::Generate(const std::function<int()>& readInt,
                         const std::function<double()>& readDouble) {
    const int newColors = readInt();
    const int newSteps = readInt();
    const int newInverse = readInt();
    const int newDiv = readInt();
    if (newColors < 0 || newColors >= Capacity || newSteps < 0 || newSteps >= Capacity)
        return false;

    std::vector<Stop> stops(static_cast<std::size_t>(newColors) + 1, Stop{0.0f, 0, 0, 0});
    for (int k = 1; k <= newColors; ++k) {
        Stop stop;
        stop.percent = static_cast<float>(readDouble());
        stop.red = readInt();
        stop.green = readInt();
        stop.blue = readInt();
        if (newInverse != 0) stop.percent = 100.0f - stop.percent;
        // Inverting mirrors the positions, so the order is turned round too and rising stops still
        // rise: of 3 stops, a first one at 20 % lands in slot 3 at 80 %.
        stops[newInverse != 0 ? newColors + 1 - k : k] = stop;
    }
    // Written as a negation so that NaN is refused as well.
    for (const Stop& stop : stops)
        if (!(stop.percent >= 0.0f)) return false;

    colors = newColors;
    steps = newSteps;
    Inverse = newInverse;
    div = newDiv;
    for (int k = 1; k <= colors; ++k) {
        GradientPercent[k] = stops[k].percent;
        GradientRed[k] = stops[k].red;
        GradientGreen[k] = stops[k].green;
        GradientBlue[k] = stops[k].blue;
    }
    for (int q = 0; q < colors; ++q) {
        const int i0 = StopIndex(GradientPercent[q], steps);
        const int i1 = StopIndex(GradientPercent[q + 1], steps);
        const int n = i1 - i0;
        // A segment of no length writes its start colour once.
        const auto step = [n](int from, int to) {
            return n == 0 ? 0.0f : static_cast<float>((static_cast<double>(from) - to) * 1.0 / n);
        };
        const float dr = step(GradientRed[q], GradientRed[q + 1]);
        const float dg = step(GradientGreen[q], GradientGreen[q + 1]);
        const float db = step(GradientBlue[q], GradientBlue[q + 1]);
        // Red 0 to 100 with n = 4 gives dr = -25 and the entries 0, 25, 50, 75, 100. A segment
        // that runs backwards has a negative n and writes nothing.
        for (int k = 0; k <= n; ++k) {
            R[i0 + k] = TruncToInt(GradientRed[q] - static_cast<double>(dr) * k);
            G[i0 + k] = TruncToInt(GradientGreen[q] - static_cast<double>(dg) * k);
            B[i0 + k] = TruncToInt(GradientBlue[q] - static_cast<double>(db) * k);
        }
    }
    return true;
}
