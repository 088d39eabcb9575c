#include "world/screen.h"

int UpdateUIScale() {
    // The double divisor keeps the fraction: a width of 1920 gives 0.75, where dividing two ints
    // would give 0.
    UIScale = static_cast<float>(ScreenWidth / 2560.0);
    return 0;
}
