#include "platform/graphics2d/direct_pixels.h"

#include <GL/glew.h>

#include "platform/gui/graphics.h"
#include "platform/pixmap/pixmap.h"

bool DrawDirectPixels(const TPixmap& pixmap, int x, int y) {
    if (!CurrentGraphics() || pixmap.Format() != PF_RGBA8888) return false;
    glDisable(GL_TEXTURE_2D);
    glPixelZoom(1.0f, -1.0f);
    glRasterPos2i(0, 0);
    // A bitmap of no pixels only moves the raster position, also off the screen, where
    // glRasterPos would leave it invalid and nothing would be drawn.
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(x), static_cast<GLfloat>(-y), nullptr);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixmap.Pitch() >> 2);
    glDrawPixels(pixmap.Width(), pixmap.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixmap.PixelPtr());
    return true;
}
