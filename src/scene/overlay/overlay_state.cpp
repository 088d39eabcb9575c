/*
 * Brackets the overlay's drawing in pixel mode. Begin2D and End2D test the same condition, so a
 * pair acts as a whole or not at all, provided that condition does not change in between.
 */
#include "scene/overlay/overlay_state.h"

#include "platform/graphics2d/draw_state.h"
#include "platform/graphics2d/image_font.h"
#include "platform/graphics2d/pixel_mode.h"
#include "platform/gui/graphics.h"
#include "platform/kit/render.h"
#include "world/media.h"

namespace {

bool CanDraw() {
    return CurrentGraphics() && TGlobal::GraphicsReady;
}

}  // namespace

int Begin2D() {
    if (CanDraw()) EnterPixelMode(TGlobal::Width, TGlobal::Height);
    return 0;
}

int End2D() {
    if (!CanDraw()) return 0;
    // Leaving pixel mode comes first, so that EnableStates works on the restored state.
    LeavePixelMode();
    EnableStates();
    return 0;
}

int SetMediaFont(const std::string& key) {
    SetBlend(ALPHABLEND);
    SetImageFont(Media ? Media->GetFont(key) : nullptr);
    return 0;
}
