// The star display's per-frame and per-switch work on the CPU: one flare update of the 10,000
// flare quads (advance and re-animate, respawning those past their sheet's end), the respawn of
// all of them that every system switch makes, and a whole system switch (draw, name seed,
// colours, visuals). Medians of many runs, in milliseconds. Figures, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/core/random.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"

namespace {

double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

}  // namespace

int main() {
    TSystem::Init();
    SeedRandom(42);
    CreateSystem(1, 0);
    BuildStarScene();
    std::printf("flare quads: %zu (%d + %d vertices)\n", FlareQuads.size(),
                CountVertices(FlareSurface1), CountVertices(FlareSurface2));

    const double update = MedianMs(2000, [] { UpdateStarFlares(0, 0); });
    std::printf("flare update, every 16 ms:        %.4f ms (median of 2000; goal < 0.5)\n", update);
    const double respawn = MedianMs(200, [] { UpdateStarFlares(0, 1); });
    std::printf("flare respawn of all 10,000:      %.4f ms (median of 200)\n", respawn);
    const double sw = MedianMs(200, [] {
        CreateSystem(SystemIndex + 1, 0);
        TSystem::SetStar(SystemIndex);
        SetStarColors();
        SetupStarVisuals(1.0f, 1.0f);
    });
    std::printf(
        "system switch (mouse button):     %.4f ms (median of 200; star text not included)\n", sw);
    return 0;
}
