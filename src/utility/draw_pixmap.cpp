/*
 * Passes RGBA8888 pixmaps straight to DrawDirectPixels and others through a temporary converted
 * copy; a failed conversion draws nothing.
 */
#include "utility/draw_pixmap.h"

#include "platform/graphics2d/direct_pixels.h"
#include "platform/pixmap/pixmap.h"

void DrawPixmapGL(Ref<const TPixmap> pixmap, int x, int y) {
    if (!pixmap) return;
    if (pixmap->Format() == PF_RGBA8888) {
        DrawDirectPixels(*pixmap, x, y);
    } else if (auto rgba = pixmap->Convert(PF_RGBA8888)) {
        DrawDirectPixels(*rgba, x, y);
    }
}
