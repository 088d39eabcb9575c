#include "scene/overlay/info_lines.h"

#include <algorithm>
#include <utility>

#include "platform/graphics2d/image_font.h"
#include "scene/overlay/overlay_state.h"

std::shared_ptr<TInfo> TInfo::New() {
    auto info = std::shared_ptr<TInfo>(new TInfo());
    InfoList.push_back(info);
    return info;
}

int TInfo::Remove() {
    std::erase_if(InfoList,
                  [this](const std::shared_ptr<TInfo>& info) { return info.get() == this; });
    return 0;
}

int TInfo::Add(const std::string& text, int extraOffset) {
    const std::shared_ptr<TInfo> line = New();
    line->output = text;
    line->lineoffset = extraOffset;
    return 0;
}

int TInfo::Update() {
    // The whole list leaves at once: drawing never walks a list that shrinks under it, and this
    // object stays alive while it draws even when the list held its last reference.
    const std::vector<std::shared_ptr<TInfo>> lines = std::exchange(InfoList, {});
    int y = 0;
    for (const std::shared_ptr<TInfo>& line : lines) {
        if (line->output.empty()) continue;
        y += line->lineoffset;
        if (shadow != 0) {
            SetDrawColor(sha[0], sha[1], sha[2], 1.0f);
            DrawText(line->output, static_cast<float>(offset), static_cast<float>(y + offset));
        }
        SetDrawColor(rgb[0], rgb[1], rgb[2], 1.0f);
        DrawText(line->output, 0.0f, static_cast<float>(y));
        y += Scale;
    }
    return 0;
}
