// TInfo: text lines shown on screen for one frame, queued during the frame and drawn by one
// Update of the manager, InfoPanel, whose style (line step, colours, shadow) they all take.
//
//   InfoPanel = TInfo::New();              // the manager; it joins InfoList like every TInfo
//   InfoPanel->Add("Resolution: 1920x1080", 0);
//   InfoPanel->Update();                   // draws the lines from the top-left corner down
//
// InfoList holds every TInfo not yet drawn, in the order made, and owns the queued lines.
// Update draws with the 2D state its caller set up (font, blend, scale, between Begin2D and
// End2D) and empties the list, the manager included: only lines with text are drawn.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class TInfo {
  public:
    // A new TInfo at the end of InfoList.
    static std::shared_ptr<TInfo> New();

    // Takes this object out of InfoList.
    int Remove();
    // A new line with the text, extraOffset pixels below the previous line's step; this object
    // stays as it is.
    int Add(const std::string& text, int extraOffset);
    // Draws every listed line in this object's style and takes every object out of the list.
    int Update();

    int Scale = 16;  // the line step in pixels
    int lineoffset = 0;
    std::array<int, 3> rgb{255, 255, 255};
    std::array<int, 3> sha{0, 0, 0};
    int shadow = 0;  // 0: no shadow
    int offset = 1;  // of the shadow, right and down
    std::string output;

    static inline std::vector<std::shared_ptr<TInfo>> InfoList;

  private:
    TInfo() = default;
};

// The manager of the info lines.
inline std::shared_ptr<TInfo> InfoPanel;
