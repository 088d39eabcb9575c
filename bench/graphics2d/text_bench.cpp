// Text drawing: the overlay's load of a frame (a five-line typewriter text with its shadow, a
// sixteen-line info panel with shadows, a frame counter) on a 1920 x 1080 canvas. Prints the
// milliseconds per frame with and without the text, and the text's share. Run under Xvfb.
#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/graphics2d/image_font.h"
#include "platform/gui/application.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"

namespace {

// All three sizes come from this one file, so main has a single path to report when a load fails.
constexpr const char* kFont = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";
// Count of frames in a run and also the divisor of its mean.
constexpr int kFrames = 300;

// Main checks the three pointers before the first frame, because DrawOverlay dereferences them
// unchecked.
struct Fonts {
    std::shared_ptr<TImageFont> system, small, fps;
};

// Blend, scale, font and colour stay set between calls and frames, so each section sets what it
// needs before it draws. The last section leaves another blend and scale behind, which the first
// lines here undo for the next frame.
void DrawOverlay(const Fonts& fonts, const std::vector<std::string>& panel) {
    SetBlend(ALPHABLEND);
    SetScale(0.75f, 0.75f);
    SetImageFont(fonts.system);
    // Pass 0 draws the black shadow at x 215 from y 182, pass 1 the blue text at x 213 from y 180.
    // The shadow must come first, or it would cover the text.
    for (int pass = 0; pass < 2; ++pass) {
        SetColor(pass ? 0 : 0, pass ? 128 : 0, pass ? 255 : 0);
        const char* lines[] = {"1 ALPHA QUORVAST", "G2V", "5.778 KELVIN", "696.342 KM",
                               "4.600.000.000 YEARS"};
        int y = 180 + (pass ? 0 : 2);
        for (const char* line : lines) {
            DrawText(line, pass ? 213.0f : 215.0f, static_cast<float>(y));
            // The step follows the 0.75 scale and drops the fraction: a height of 97 would give
            // 72.75 and so 72.
            y += static_cast<int>(fonts.system->Height() * 0.75f);
        }
    }
    SetImageFont(fonts.small);
    int y = 0;
    for (const std::string& line : panel) {
        SetColor(0, 0, 0);
        DrawText(line, 2, static_cast<float>(y + 2));
        SetColor(0, 255, 0);
        DrawText(line, 0, static_cast<float>(y));
        y += 28;
    }
    SetImageFont(fonts.fps);
    SetBlend(LIGHTBLEND);
    // Ends the reduced scale that held for both blocks above.
    SetScale(1.0f, 1.0f);
    SetColor(255, 255, 0);
    // The text's own width is taken off the canvas width, so its right edge meets the canvas edge.
    DrawText("144", static_cast<float>(1920 - TextWidth("144")), 3);
}

// Null fonts leave out the overlay and time the bare frame. Everything else is the same in both
// cases, so subtracting one result from the other leaves the text.
double MillisecondsPerFrame(const Fonts* fonts, const std::vector<std::string>& panel) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        TerminateRequested();
        Cls();
        if (fonts) DrawOverlay(*fonts, panel);
        // Waits until the drawing is done, so that the rendering counts and not just the issuing
        // of commands.
        glFinish();
        Flip(0);
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    // A mean, so one slow frame weighs in: 300 frames in 600 ms give 2 ms.
    return elapsed.count() / kFrames;
}

}  // namespace

int main() {
    auto window =
        CreateWindow("Quorvast text benchmark", 0, 0, 1920, 1080, nullptr, WINDOW_CLIENTCOORDS);
    auto canvas = CreateCanvas(0, 0, 1920, 1080, window, 0);
    SetGraphics(canvas->CanvasGraphics());
    const Fonts fonts{TImageFont::Load(kFont, 80), TImageFont::Load(kFont, 30),
                      TImageFont::Load(kFont, 17)};
    if (!fonts.system || !fonts.small || !fonts.fps) {
        std::fprintf(stderr, "text_bench: cannot load %s\n", kFont);
        return 1;
    }
    std::vector<std::string> panel = {"Resolution......: 1920x1080",
                                      "Memory Usage....: 152,0MB",
                                      "Media Size......: 41,0MB",
                                      "Initialization..: 812ms",
                                      "Loop TIME.......: 3ms",
                                      "VSYNC...........: off",
                                      "Wireframe.......: off",
                                      "Camera Zoom.....: 1",
                                      "Current Speed...: 0,0%",
                                      "Camera X|Y|Z....: -250,0 | 125,0 | 250,0",
                                      "R/G/B/A1/A2.....: 255,255,255 | 1.00000000,1.00000000",
                                      "2.43700004",
                                      "abcdefghijklmnopqrstuvwxyz",
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                      "0123456789ÄäÖöÜüß!\"$%&/()=",
                                      "`´*+'#,;.:-_<>²³@€|"};
    MillisecondsPerFrame(&fonts, panel);  // glyphs into their atlases first
    const double bare = MillisecondsPerFrame(nullptr, panel);
    // Same frame count as the bare run just before; only the overlay differs.
    const double withText = MillisecondsPerFrame(&fonts, panel);
    std::size_t characters = 10 * 16;
    for (const std::string& line : panel) characters += 2 * line.size();
    std::printf("frames of 1920x1080, %d each\n", kFrames);
    std::printf("clear and flip only:     %7.3f ms per frame\n", bare);
    std::printf("with the overlay's text: %7.3f ms per frame\n", withText);
    std::printf("text alone:              %7.3f ms per frame (about %zu characters, 39 draws)\n",
                withText - bare, characters);
    return 0;
}
