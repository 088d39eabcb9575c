// Gadgets: windows and the GL canvases inside them.
//
//   auto window = CreateWindow("Quorvast", 560, 315, 800, 450, nullptr, WINDOW_CLIENTCOORDS);
//   auto canvas = CreateCanvas(0, 0, window->ClientWidth(), window->ClientHeight(), window, 0);
//   canvas->SetLayout(EDGE_ALIGNED, EDGE_ALIGNED, EDGE_ALIGNED, EDGE_ALIGNED);
//   ActivateGadget(*canvas);
//   SetGraphics(canvas->CanvasGraphics());   // graphics.h
//
// A window is a top-level window, visible at once, placed and sized by its client area. Without
// the title-bar bit in its style it is a borderless pop-up. A canvas is a rectangle of its
// window's client area with an OpenGL compatibility context (2.1 or later, GLEW initialised);
// it draws into its window's surface. Its events (keys once it is active, the pointer while it
// is over the canvas, paint requests) carry the canvas as their source; the window's own events
// (close, move, size) carry the window. A canvas keeps its window alive.
//
// Failure: a window or context that cannot be made (no display, no OpenGL 2.1) ends the process
// with a message on standard error and exit code 1: nothing in the program can go on without.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

class TGraphics;
class TPaintRequest;
struct TNativeWindow;
union SDL_Event;

// Window style bits. Positions and sizes are always those of the client area.
inline constexpr int WINDOW_TITLEBAR = 1;
inline constexpr int WINDOW_CLIENTCOORDS = 32;

// SetLayout: an aligned edge keeps its distance to the same edge of the window's client area.
inline constexpr int EDGE_ALIGNED = 1;

class TGadget : public TObject {
  public:
    ~TGadget() override;
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }

    // A window: its client area on the desktop. A canvas: its rectangle in the window's client
    // area. The window's canvases then follow their layout.
    void SetShape(int x, int y, int width, int height);
    // Left, right, top, bottom: EDGE_ALIGNED or 0 (the edge stays where it is).
    void SetLayout(int left, int right, int top, int bottom);
    // The canvas's graphics; nullptr for a window.
    std::shared_ptr<TGraphics> CanvasGraphics() const { return graphics_; }
    // The window system's id of the gadget's window (a canvas: of its window), the X11 window
    // under X, 0 under any other video driver: what tests ask the X server about, where titles
    // are shared by every program's windows.
    unsigned long NativeWindowId() const;

  private:
    friend std::shared_ptr<TGadget> CreateWindow(const std::string&, int, int, int, int, TGadget*,
                                                 int);
    friend std::shared_ptr<TGadget> CreateCanvas(int, int, int, int,
                                                 const std::shared_ptr<TGadget>&, int);
    friend void SetGadgetColor(TGadget&, int, int, int, int);
    friend bool SetGadgetIcon(TGadget&, const std::string&);
    friend void ActivateGadget(TGadget&);
    friend void RedrawGadget(TGadget&);
    friend void EmitNativeEvent(const SDL_Event&);

    enum class Kind { Window, Canvas };
    struct Edges {
        bool left = false, right = false, top = false, bottom = false;
        int leftGap = 0, rightGap = 0, topGap = 0, bottomGap = 0;
    };

    explicit TGadget(Kind kind);
    void Place(int x, int y, int width, int height);
    void FollowWindow();  // a canvas after its window's client size changed
    void RecordGaps();
    void WindowResized(int width, int height);
    TGadget* CanvasAt(int x, int y) const;
    void Forget(TGadget* canvas);

    Kind kind_;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    std::shared_ptr<TNativeWindow> native_;
    // Window only.
    std::vector<TGadget*> canvases_;  // each canvas removes itself when it goes
    TGadget* active_ = nullptr;       // the canvas that has the keyboard
    TGadget* captured_ = nullptr;     // the canvas that has the pointer while a button is held
    int buttonsHeld_ = 0;
    int color_[3] = {0, 0, 0};
    // Canvas only.
    std::shared_ptr<TGadget> window_;
    std::shared_ptr<TGraphics> graphics_;
    std::shared_ptr<TPaintRequest> paint_;
    Edges edges_;
};

// group: windows have none (every window is top-level).
std::shared_ptr<TGadget> CreateWindow(const std::string& title, int x, int y, int width, int height,
                                      TGadget* group, int style);
// group: the window. style: none is used.
std::shared_ptr<TGadget> CreateCanvas(int x, int y, int width, int height,
                                      const std::shared_ptr<TGadget>& group, int style);

// The background colour, 0..255 each: a window shows it until its canvas is drawn on (set it
// before CreateCanvas). bg 0 names a text colour, which none of these gadgets has: ignored.
void SetGadgetColor(TGadget& gadget, int red, int green, int blue, int bg = 1);
// The window's icon (a canvas: its window's) from an image file: an icon file's first image,
// or a PNG or any other image file with a signature of its own (BMP, GIF, JPEG ...), read
// with SDL_image. A file that is missing, empty, larger than 16 MiB or not readable as an
// image leaves the icon as it was: false then.
bool SetGadgetIcon(TGadget& window, const std::string& path);
// A canvas takes the keyboard; its window is raised and focused.
void ActivateGadget(TGadget& gadget);
// Asks for a GadgetPaint event of the canvas. Requests coalesce: while one is pending, further
// requests add nothing.
void RedrawGadget(TGadget& gadget);
