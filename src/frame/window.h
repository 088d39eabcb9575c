// The window: the one-time set-up of the program's window, canvas, camera and media, the
// resolution switch, the UI scale and screenshots.
//
//   Initialize();                          // flags, window, canvas, camera, media, backdrop, first
//                                          // frame, then the desktop's size
//   SetResolution(1024, 768, 32, 1);       // centred on the desktop; the camera keeps its pose
//   SaveScreenshot();                      // <Millisecs>.png in the working directory
//
// The window is a borderless pop-up placed by its client area, centred on the desktop; the
// canvas fills it and follows its size. Each phase of Initialize is timed and logged. Without a
// display the window toolkit stops the program with a message on standard error and exit code 1.
// A screenshot that cannot be taken (no graphics) is dropped; one that cannot be written logs
// "ERROR saving file: " and its name.
#pragma once

#include <memory>
#include <string>

class TGadget;
class TPixmap;

inline std::shared_ptr<TGadget> MainWindow;
inline std::shared_ptr<TGadget> Canvas;

int Initialize();
int SetResolution(int width, int height, int depth, int mode);
int SaveScreenshot();
// The PNG at compression level 5; false, with the error line, when it cannot be written.
bool SaveScreenshotFile(const TPixmap& pixmap, const std::string& path);
