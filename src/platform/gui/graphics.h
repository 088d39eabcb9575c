// Graphics: the OpenGL context of a canvas, and the current graphics that drawing goes to.
//
//   ShareGLContexts();                        // before the canvases: they share GL objects
//   SetGraphics(canvas->CanvasGraphics());    // its context becomes current
//   GraphicsWidth(); GraphicsHeight();        // the canvas's size when SetGraphics ran
//
// SetGraphics records the canvas's size and gives the context the 2D set-up: the GL viewport over
// the canvas, a projection of one unit per pixel with the origin at the top-left corner and y
// growing downward, an identity modelview (left current). The 3D kit sets its own when it renders.
// Each graphics also keeps the 2D layer's viewport (a clipping rectangle, graphics2d/draw_state.h);
// a viewport that covered the whole graphics still covers it after the canvas is resized. GL
// takes a resized window's new drawable size at the next buffer swap (Flip): the frame drawn right
// after a resize still has the old size.
// Without a current graphics, GraphicsWidth and GraphicsHeight are 0 and nothing is drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"

struct TNativeWindow;

// The contexts that share textures and other GL objects. A texture made in one of them may be
// used, and deleted, while any of them is current.
class TGLShareGroup {
  public:
    bool IsCurrent() const;

  private:
    friend class TGraphics;
    std::vector<void*> contexts_;
};

struct TViewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TViewport&) const = default;
};

class TGraphics : public TObject {
  public:
    // A context on the window, made by the canvas; the window's surface is cleared to the
    // background colour (0..255 each) and shown. Leaves the current graphics current.
    static std::shared_ptr<TGraphics> Create(std::shared_ptr<TNativeWindow> window,
                                             const int (&background)[3]);
    ~TGraphics() override;
    TGraphics(const TGraphics&) = delete;
    TGraphics& operator=(const TGraphics&) = delete;

    // The size recorded by the last SetGraphics.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The canvas's bottom-left corner in its window's GL coordinates (origin bottom-left), as
    // recorded by the last SetGraphics.
    int FramebufferX() const { return framebufferX_; }
    int FramebufferY() const { return framebufferY_; }

    const TViewport& Viewport() const { return viewport_; }
    void SetViewport(const TViewport& viewport) { viewport_ = viewport; }
    bool ViewportIsWhole() const;

    const std::shared_ptr<TGLShareGroup>& ShareGroup() const { return group_; }

    // Presents the back buffer; sync waits for the vertical blank where that can be switched.
    void Present(bool sync);
    // The part of the window's GL drawable that holds pixels now, from its bottom-left corner:
    // the window's size as GL took it at the last swap, within the window's size now (a
    // smaller window gives GL's buffers its size before the swap; reading beyond it can crash
    // the GL driver).
    int ReadableWidth() const;
    int ReadableHeight() const;
    // The swap interval the last Present asked for (1 with sync, 0 without), whether or not the
    // driver could switch it; -1 before the first Present.
    int SwapInterval() const { return swapInterval_; }
    // Moves the pointer to a point of the canvas.
    void MovePointer(int x, int y) const;

    // Called by the canvas whenever its rectangle or its window's client size changes.
    void SetCanvasRect(int x, int y, int width, int height, int windowHeight);

  private:
    friend void SetGraphics(const std::shared_ptr<TGraphics>&);
    TGraphics() = default;
    void MakeCurrent() const;
    void Record();

    std::shared_ptr<TNativeWindow> window_;
    void* context_ = nullptr;
    std::shared_ptr<TGLShareGroup> group_;
    int liveX_ = 0, liveY_ = 0, liveWidth_ = 0, liveHeight_ = 0, liveWindowHeight_ = 0;
    int width_ = 0, height_ = 0, framebufferX_ = 0, framebufferY_ = 0, canvasX_ = 0, canvasY_ = 0;
    TViewport viewport_;
    int swapInterval_ = -1;  // the last one asked for; -1 before the first Present
    int swappedWidth_ = 0, swappedHeight_ = 0;  // the drawable's size at the last swap
};

// Contexts made from now on share their objects with the context current at that time.
void ShareGLContexts();

// Makes the graphics current (nullptr: none) and records its size.
void SetGraphics(const std::shared_ptr<TGraphics>& graphics);
TGraphics* CurrentGraphics();

int GraphicsWidth();
int GraphicsHeight();
