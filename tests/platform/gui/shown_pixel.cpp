/*
 * Each call opens its own X connection, copies a one-by-one image of the window and closes the
 * connection again.
 */
#include "platform/gui/shown_pixel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

unsigned long ShownPixel(const std::string& windowId, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return ~0ul;
    unsigned long pixel = ~0ul;
    if (XImage* image = XGetImage(display, std::stoul(windowId), x, y, 1, 1, AllPlanes, ZPixmap)) {
        // Masking to 24 bits keeps a pixel that was read from equalling ~0.
        pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixel;
}
