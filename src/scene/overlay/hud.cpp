#include "scene/overlay/hud.h"

#include <algorithm>
#include <memory>

#include "base/flags.h"
#include "base/format.h"
#include "base/frame_statistics.h"
#include "base/locale.h"
#include "base/stopwatch.h"
#include "platform/core/text.h"
#include "platform/graphics2d/direct_lines.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/image_font.h"
#include "scene/overlay/info_lines.h"
#include "scene/overlay/overlay_lines.h"
#include "scene/overlay/overlay_state.h"
#include "scene/overlay/text_drawing.h"
#include "scene/overlay/typewriter.h"
#include "scene/star_display.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/screen.h"

namespace {

constexpr int kMegabyte = 1048576;

std::shared_ptr<TImageFont> Font(const std::string& key) {
    return Media ? Media->GetFont(key) : nullptr;
}

std::string N(double value) {
    return FormatNumber(value, 1, 1);
}

// Any value but 0 selects entry 1, so a flag of 2 does not index past the two texts.
const std::string& OnOff(const std::string& flag) {
    return OnOffText[TFlag::Get(flag) != 0 ? 1 : 0];
}

// Truncates towards zero, so a small size can vanish: 3 at a UIScale of 0.25 gives 0.
int Scaled(float value) {
    return static_cast<int>(value * UIScale);
}

void DrawTypewriterText() {
    SetBlend(ALPHABLEND);
    SetAlpha(TypeAlpha);
    SetImageFont(Font("SYSTEM"));
    // At 1920 x 1080 the text starts at (213, 180). The draw scale affects the glyphs but not
    // positions, so the shadow's offset of 3 is multiplied by UIScale here.
    const int x0 = ScreenWidth / 9;
    const int y0 = ScreenHeight / 6;
    SetDrawColor(0, 0, 0, 1.0f);
    DrawTextLines(TypedText, static_cast<int>(static_cast<float>(x0) + 3 * UIScale),
                  static_cast<int>(static_cast<float>(y0) + 3 * UIScale), "\n");
    SetDrawColor(0, 128, 255, 1.0f);
    DrawTextLines(TypedText, x0, y0, "\n");
    SetScale(UIScale, UIScale);
    // Resets the alpha, or the fading of this text would carry over to the title and the panel.
    SetAlpha(1.0f);
}

// In the overlay's pixels, not through the 2D layer's scale.
void DrawGuideLines() {
    BeginLines(0);
    const int w = Scaled(2048), h = Scaled(256);
    const int cx = ScreenWidth / 2, cy = ScreenHeight / 2;
    SetDrawColor(0, 255, 0, 1.0f);
    // At 1920 x 1080 and a UIScale of 0.5 the box is 1024 x 128 with its corner at (448, 476).
    DrawRectLines(cx - w / 2, cy - h / 2, w, h);
    SetDrawColor(255, 0, 255, 1.0f);
    DrawGLLine(cx - w / 2, cy, cx + w / 2, cy);
    EndLines();
}

}  // namespace

int DrawHUD() {
    Begin2D();
    SetBlend(SOLIDBLEND);
    SetScale(UIScale, UIScale);
    if (TFlag::Get("TEST") != 0) DrawTypewriterText();
    if (TFlag::Get("FONT") != 0) {
        // Font only looks the font up, so the blend is set here; SetMediaFont in the next layer
        // sets both.
        SetBlend(ALPHABLEND);
        SetImageFont(Font("LARGE"));
        DrawGameTitle();
        DrawGuideLines();
    }
    if (TFlag::Get("GUI") != 0) {
        SetMediaFont("SMALL");
        DrawInfoPanel();
    }
    if (TFlag::Get("FPS") != 0) DrawFPS();
    SetScale(1.0f, 1.0f);
    End2D();
    return 0;
}

int DrawGameTitle() {
    const std::string title = TLocale::Get("GAME_TITLE");
    // TextWidth and TextHeight measure unscaled glyphs. A title 400 wide at a UIScale of 0.5
    // covers 200 pixels and starts at x = 860 on a 1920 pixel screen.
    const int w = static_cast<int>(static_cast<float>(TextWidth(title)) * UIScale);
    const int h = static_cast<int>(static_cast<float>(TextHeight(title)) * UIScale);
    const float x = static_cast<float>(ScreenWidth) / 2.0f - static_cast<float>(w) / 2.0f;
    const float y = static_cast<float>(ScreenHeight) / 2.0f - static_cast<float>(h) / 2.0f;
    SetDrawColor(0, 0, 0, 1.0f);
    DrawText(title, x + 3 * UIScale, y + 3 * UIScale);
    SetDrawColor(255, 255, 255, 1.0f);
    DrawText(title, x, y);
    return 0;
}

// Builds the texts without drawing. Speed is a fraction shown as a percentage, 0.5 as 50, and the
// two star alphas are divided by 255 to show as 0 to 1.
std::vector<std::string> InfoPanelLines(const TFPS& stats, const TCam& camera) {
    std::vector<std::string> lines = {
        "Resolution......: " + IntText(ScreenWidth) + "x" + IntText(ScreenHeight),
        "Memory Usage....: " + N(stats.memory / kMegabyte) + "MB",
        "Media Size......: " + N(TMedia::TotalBytes / kMegabyte) + "MB",
        "Initialization..: " + IntText(TTime::TotalTime) + "ms",
        "Loop TIME.......: " + IntText(stats.looptime) + "ms",
        "VSYNC...........: " + OnOff("VSYNC"),
        "Wireframe.......: " + OnOff("WIREFRAME"),
        "Camera Zoom.....: " + IntText(static_cast<int>(camera.Zoom)),
        "Current Speed...: " + N(camera.CurrentSpeed * 100) + "%",
        "Camera X|Y|Z....: " + N(camera.X) + " | " + N(camera.Y) + " | " + N(camera.Z),
        "R/G/B/A1/A2.....: " + IntText(StarR) + "," + IntText(StarG) + "," + IntText(StarB) +
            " | " + FloatText(static_cast<float>(StarA1) / 255.0f) + "," +
            FloatText(static_cast<float>(StarA2) / 255.0f),
        FloatText(StarRadius)};
    if (TFlag::Get("FONT") != 0) {
        lines.insert(lines.end(), {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                   "0123456789\u00C4\u00E4\u00D6\u00F6\u00DC\u00FC\u00DF!\"$%&/()=",
                                   "`\u00B4*+'#,;.:-_<>\u00B2\u00B3@\u20AC|"});
    }
    return lines;
}

int DrawInfoPanel() {
    // InfoPanelLines takes references, so both pointers must be checked before they are
    // dereferenced.
    if (!InfoPanel || !FrameStats || !MainCam) return 0;
    const float smallSize = static_cast<float>(Media ? Media->GetOption("SMALL") : 0);
    // The line step is the font size plus a gap of 8, both scaled: size 16 at a UIScale of 0.5
    // gives 12 pixels.
    InfoPanel->Scale = static_cast<int>(smallSize * UIScale + 8 * UIScale);
    InfoPanel->rgb = {0, 255, 0};
    InfoPanel->shadow = 1;
    // At least one pixel, since an offset truncated to 0 would hide the shadow behind its text.
    InfoPanel->offset = std::max(1, Scaled(3));
    // Add only queues a line; Update draws the queue in the style set above and empties it, so the
    // next frame starts afresh.
    for (const std::string& line : InfoPanelLines(*FrameStats, *MainCam)) InfoPanel->Add(line, 0);
    InfoPanel->Update();
    return 0;
}

int DrawFPS() {
    SetMediaFont("FPS");
    SetDrawColor(255, 255, 0, 1.0f);
    SetAlpha(1.0f);
    // Must follow SetMediaFont, which switches to alpha blending.
    SetBlend(LIGHTBLEND);
    SetScale(1.0f, 1.0f);
    const std::string fps = IntText(FrameStats ? FrameStats->FPS : 0);
    // Right-aligning by the unscaled TextWidth is exact only at scale 1: a number 30 wide starts
    // at 1890 on a 1920 pixel screen.
    DrawText(fps, static_cast<float>(ScreenWidth - TextWidth(fps)), 3.0f);
    SetScale(1.0f, 1.0f);
    return 0;
}
