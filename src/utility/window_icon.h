// The icon of a window, from an image file.
//
//   SetWindowIcon("icons/quorvast.ico", *MainWindow);   // the file's first icon
//
// An icon file gives its first image (a bitmap or a PNG one); a PNG file, or another image file
// that SDL_image knows by its signature, gives its image. The window is the platform's own (a
// canvas stands for its window). A missing, empty or unreadable file leaves the icon as it was.
#pragma once

#include <string>

class TGadget;

void SetWindowIcon(const std::string& file, TGadget& window);
