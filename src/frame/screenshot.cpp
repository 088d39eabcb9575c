/*
 * Grabs the whole graphics area and writes it as a PNG, named after the millisecond clock.
 */
#include <string>

#include "base/log.h"
#include "frame/window.h"
#include "platform/core/clock.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/graphics.h"
#include "platform/pixmap/pixmap_io.h"

int SaveScreenshot() {
    // Nothing to grab without graphics.
    const auto pixmap = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    // A failed write is already logged by SaveScreenshotFile, so its result is dropped here.
    if (pixmap) SaveScreenshotFile(*pixmap, std::to_string(Millisecs()) + ".png");
    return 0;
}

bool SaveScreenshotFile(const TPixmap& pixmap, const std::string& path) {
    if (SavePixmapPNG(pixmap, path, 5)) return true;
    LogLine("ERROR saving file: " + path);
    return false;
}
