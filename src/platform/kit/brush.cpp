/*
 * Creates brushes and sets their fields; the setters do nothing on a null brush, so callers need
 * no check.
 */
#include "platform/kit/brush.h"

#include <algorithm>

std::shared_ptr<TBrush> CreateBrush(float red, float green, float blue) {
    auto brush = std::make_shared<TBrush>();
    brush->red = red;
    brush->green = green;
    brush->blue = blue;
    return brush;
}

void BrushTexture(Ref<TBrush> brush, std::shared_ptr<TTexture> tex, int frame, int index) {
    if (!brush || index < 0 || index >= kTextureLayers) return;
    brush->tex[index] = std::move(tex);
    // One frame serves the whole brush, so the last call decides it.
    brush->tex_frame = frame;
    // The highest layer set plus one, not a count: layer 2 alone gives 3.
    brush->no_texs = std::max(brush->no_texs, index + 1);
}

void BrushBlend(Ref<TBrush> brush, int blend) {
    if (brush) brush->blend = blend;
}

void BrushAlpha(Ref<TBrush> brush, float alpha) {
    if (brush) brush->alpha = alpha;
}
