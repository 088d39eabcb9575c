/*
 * Passes the file on to SetGadgetIcon, with the window as first argument.
 */
#include "utility/window_icon.h"

#include "platform/gui/gadget.h"

void SetWindowIcon(const std::string& file, TGadget& window) {
    SetGadgetIcon(window, file);
}
