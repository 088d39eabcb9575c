// The heads-up display, drawn over the rendered world once per frame, before the flip. Four
// layers, each behind a display flag: the typewriter star text ("TEST"), the title with its
// guide lines ("FONT"), the diagnostic info panel ("GUI") and the frame counter ("FPS").
//
//   RenderWorld();
//   FrameStats->Update();
//   DrawHUD();
//
// Texts are scaled by UIScale, the frame counter is not. The fonts, the title and the panel's
// figures are looked up every frame, so a language switch shows in the title at once. The HUD
// keeps no state between frames: the panel's lines live for one frame. Draws nothing without a
// current graphics.
#pragma once

#include <array>
#include <string>
#include <vector>

class TCam;
class TFPS;

// The info panel's texts for a flag's value 0 and 1: "off" and "on", made at start-up.
inline std::array<std::string, 2> OnOffText;

int DrawHUD();
// The localised title, centred, with its shadow. Called by DrawHUD.
int DrawGameTitle();
// The panel's lines through InfoPanel. Called by DrawHUD; needs FrameStats and MainCam.
int DrawInfoPanel();
// The frame rate, right-aligned at the top, unscaled. Called by DrawHUD.
int DrawFPS();

// The panel's texts, top to bottom: 12 lines, 16 with the flag "FONT".
std::vector<std::string> InfoPanelLines(const TFPS& stats, const TCam& camera);
