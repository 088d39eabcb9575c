// TGradient: a lookup table of colours from a few colour stops in the built-in data.
//
//   TGradient gradient;
//   // DataPointer at: colors, steps, Inverse, div, then per stop: percent, red, green, blue
//   gradient.Generate();
//   int red = gradient.R[value];                // value in 0..steps
//
// The table starts from stop 0, black at 0 %, which is never read. Generate reads from wherever
// the data read position stands and leaves it after the description. A description that the
// arrays cannot hold (colors or steps outside 0..65536, a stop position that falls below 0 %) is
// rejected: Generate returns false and the object keeps what it had. The stops of a rejected
// count are not read. Tests hand Generate reads of their own in place of the built-in data's.
#pragma once

#include <functional>
#include <vector>

#include "base/built_in_data.h"

class TGradient {
  public:
    static constexpr int Capacity = 65537;

    TGradient();
    bool Generate(const std::function<int()>& readInt = DataReadInt,
                  const std::function<double()>& readDouble = DataReadDouble);

    int colors = 0;
    int steps = 0;
    int Inverse = 0;
    int div = 0;
    std::vector<float> P;
    std::vector<int> R;
    std::vector<int> G;
    std::vector<int> B;
    std::vector<float> GradientPercent;
    std::vector<int> GradientRed;
    std::vector<int> GradientGreen;
    std::vector<int> GradientBlue;
};
