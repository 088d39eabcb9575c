/*
 * Clears, presents and reads back the back buffer of the current graphics. Clearing goes through
 * the layer's viewport set-up first, so it is clipped as drawing is. Reading back turns a top-left
 * rectangle into GL's bottom-up rows, reads only the part that exists and pastes it into a pixmap
 * that starts opaque black. A grab of a finished frame belongs before Flip, since GL does not
 * promise the back buffer's content after a swap.
 */
#include "platform/graphics2d/frame_buffer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/hooks.h"
#include "platform/graphics2d/draw_setup.h"
#include "platform/gui/graphics.h"
#include "platform/pixmap/pixmap.h"

void Cls() {
    // glClear ignores the GL viewport but obeys the scissor, so the clipping has to be set before
    // it.
    if (!ApplyViewport()) return;
    const T2DState& state = DrawState();
    glClearColor(state.clsColor[0], state.clsColor[1], state.clsColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Flip(int sync) {
    // The hooks come before the present, so that what they draw still lands in the frame about to
    // be shown.
    RunHooks(FlipHook, nullptr);
    if (TGraphics* graphics = CurrentGraphics()) graphics->Present(sync != 0);
}

std::shared_ptr<TPixmap> GrabPixmap(int x, int y, int width, int height) {
    TGraphics* graphics = CurrentGraphics();
    if (!graphics || width <= 0 || height <= 0) return nullptr;
    auto pixmap = TPixmap::Create(width, height, PF_RGBA8888);
    if (!pixmap) return nullptr;
    pixmap->ClearPixels(static_cast<int>(0xFF000000u));

    // The canvas's rows count from the top, GL's from the bottom of the drawable, of which only
    // the readable part may be read.
    const int canvasBottom = graphics->FramebufferY() + graphics->Height();
    // The clipped edges stay in canvas coordinates: x = -5 with width 20 gives left 0 and right
    // 15, and the 15 columns land in the pixmap from column left - x = 5.
    const int left = std::max({x, 0, -graphics->FramebufferX()});
    const int top = std::max({y, 0, canvasBottom - graphics->ReadableHeight()});
    const int right = std::min(
        {x + width, graphics->Width(), graphics->ReadableWidth() - graphics->FramebufferX()});
    const int bottom = std::min({y + height, graphics->Height(), canvasBottom});
    if (left >= right || top >= bottom) return pixmap;
    const int columns = right - left, rows = bottom - top;

    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    // With a pack buffer bound, glReadPixels would take the pointer as an offset into that buffer.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glReadBuffer(GL_BACK);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(columns) * rows * 4);
    glReadPixels(graphics->FramebufferX() + left,
                 graphics->FramebufferY() + graphics->Height() - bottom, columns, rows, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());

    // GL's rows run bottom-up.
    const std::size_t rowBytes = static_cast<std::size_t>(columns) * 4;
    // With 3 rows, target row 0 takes GL row 2 and target row 2 takes GL row 0.
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* target = pixmap->PixelPtr(left - x, top - y + row);
        std::memcpy(target, pixels.data() + (rows - 1 - row) * rowBytes, rowBytes);
        for (int column = 0; column < columns; ++column) target[column * 4 + 3] = 255;
    }
    return pixmap;
}
