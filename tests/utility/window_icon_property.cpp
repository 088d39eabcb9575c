/*
 * Reads the icon over a display connection of its own, opened and closed within the call, so the
 * answer is what the server holds. With no display it is empty.
 */
#include "window_icon_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::vector<unsigned long> WindowIconProperty(const std::string& windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length limit counts 32-bit units, so 1 << 20 lets through 4 MiB.
    if (XGetWindowProperty(display, std::stoul(windowId), icon, 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs, sign-extended.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) values.push_back(items[i] & 0xFFFFFFFFul);
    }
    if (data) XFree(data);
    XCloseDisplay(display);
    return values;
}
