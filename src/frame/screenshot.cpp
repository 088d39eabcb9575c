#include <string>

#include "frame/window.h"
#include "platform/core/clock.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/graphics.h"
#include "platform/pixmap/pixmap_io.h"

int SaveScreenshot() {
    const auto pixmap = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    // Nothing to grab without graphics; a file that cannot be written is not reported.
    if (pixmap) SavePixmapPNG(*pixmap, std::to_string(Millisecs()) + ".png", 5);
    return 0;
}
