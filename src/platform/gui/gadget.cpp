#include "platform/gui/gadget.h"

#include <algorithm>
#include <climits>

#include "platform/core/event.h"
#include "platform/core/hooks.h"
#include "platform/gui/graphics.h"
#include "platform/gui/native_window.h"

// The pending flag of a canvas's paint request; the posted GadgetPaint event holds it as its
// extra, so the flag is cleared when the event is emitted, before any handler sees it.
class TPaintRequest : public TObject {
  public:
    bool pending = false;
};

namespace {

// Handlers run after the flag is cleared, so one that calls RedrawGadget while painting gets a new
// event and its request is not lost.
TObject* ClearPaintRequest(int, TObject* data, TObject*) {
    if (auto* event = dynamic_cast<TEvent*>(data); event && event->id == EVENT_GADGETPAINT)
        if (auto* request = dynamic_cast<TPaintRequest*>(event->extra.get()))
            request->pending = false;
    return data;
}

}  // namespace

TGadget::TGadget(Kind kind) : kind_(kind) {}

TGadget::~TGadget() {
    // A posted paint event carries this gadget as a raw source pointer and must not outlive it.
    DiscardPostedEvents(this);
    if (kind_ == Kind::Canvas) {
        // Clears the window's raw pointers to this canvas; window_ is released only after this
        // body, so the window still exists here.
        window_->Forget(this);
    } else if (native_) {
        AttachWindowGadget(native_->window, nullptr);
    }
}

std::shared_ptr<TGadget> CreateWindow(const std::string& title, int x, int y, int width, int height,
                                      TGadget* /*group*/, int style) {
    if (!StartVideo()) StopWithoutWindow("cannot open a window");
    width = std::max(width, 1);
    height = std::max(height, 1);
    SetContextAttributes(false);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (!(style & WINDOW_TITLEBAR)) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!window) StopWithoutWindow("cannot open a window");

    std::shared_ptr<TGadget> gadget(new TGadget(TGadget::Kind::Window));
    gadget->native_ = std::make_shared<TNativeWindow>(window);
    gadget->x_ = x;
    gadget->y_ = y;
    gadget->width_ = width;
    gadget->height_ = height;
    AttachWindowGadget(window, gadget.get());
    return gadget;
}

std::shared_ptr<TGadget> CreateCanvas(int x, int y, int width, int height,
                                      const std::shared_ptr<TGadget>& group, int /*style*/) {
    if (!group || group->kind_ != TGadget::Kind::Window) {
        SDL_SetError("a canvas needs a window");
        StopWithoutWindow("cannot create a canvas");
    }
    std::shared_ptr<TGadget> canvas(new TGadget(TGadget::Kind::Canvas));
    canvas->window_ = group;
    canvas->native_ = group->native_;
    canvas->graphics_ = TGraphics::Create(group->native_, group->color_);
    canvas->paint_ = std::make_shared<TPaintRequest>();
    group->canvases_.push_back(canvas.get());
    canvas->Place(x, y, std::max(width, 0), std::max(height, 0));
    canvas->RecordGaps();
    return canvas;
}

unsigned long TGadget::NativeWindowId() const {
    return native_ ? X11WindowOf(native_->window) : 0;
}

void TGadget::SetShape(int x, int y, int width, int height) {
    width = std::max(width, kind_ == Kind::Window ? 1 : 0);
    height = std::max(height, kind_ == Kind::Window ? 1 : 0);
    if (kind_ == Kind::Canvas) {
        Place(x, y, width, height);
        RecordGaps();
        return;
    }
    SDL_SetWindowPosition(native_->window, x, y);
    SDL_SetWindowSize(native_->window, width, height);
    x_ = x;
    y_ = y;
    // The size is stored at once, so a later SDL size event with the same numbers is dropped by
    // EmitNativeEvent as no change.
    WindowResized(width, height);
}

void TGadget::SetLayout(int left, int right, int top, int bottom) {
    if (kind_ != Kind::Canvas) return;
    edges_.left = left == EDGE_ALIGNED;
    edges_.right = right == EDGE_ALIGNED;
    edges_.top = top == EDGE_ALIGNED;
    edges_.bottom = bottom == EDGE_ALIGNED;
    RecordGaps();
}

void TGadget::Place(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    if (graphics_) graphics_->SetCanvasRect(x, y, width, height, window_->height_);
}

void TGadget::RecordGaps() {
    edges_.leftGap = x_;
    // In an 800 by 450 window, a canvas at (10, 20) sized 700 by 400 gets gaps of 90 on the right
    // and 30 at the bottom.
    edges_.rightGap = window_->width_ - (x_ + width_);
    edges_.topGap = y_;
    edges_.bottomGap = window_->height_ - (y_ + height_);
}

void TGadget::FollowWindow() {
    const int windowWidth = window_->width_;
    const int windowHeight = window_->height_;
    int x = x_, y = y_, width = width_, height = height_;
    // With left gap 10, right gap 90 and width 700, a window grown to 1000 gives width 900 when
    // both edges are aligned, or x 210 when just the right one is. The gaps are not recorded
    // again, so a canvas squeezed to width 0 regains its size when the window grows back.
    if (edges_.left && edges_.right) {
        x = edges_.leftGap;
        width = std::max(windowWidth - edges_.leftGap - edges_.rightGap, 0);
    } else if (edges_.right) {
        x = windowWidth - edges_.rightGap - width_;
    }
    if (edges_.top && edges_.bottom) {
        y = edges_.topGap;
        height = std::max(windowHeight - edges_.topGap - edges_.bottomGap, 0);
    } else if (edges_.bottom) {
        y = windowHeight - edges_.bottomGap - height_;
    }
    // Needed even for a canvas that stays put: its GL offset counts from the window's bottom, so
    // it depends on the new height.
    Place(x, y, width, height);
}

void TGadget::WindowResized(int width, int height) {
    width_ = width;
    height_ = height;
    for (TGadget* canvas : canvases_) canvas->FollowWindow();
}

TGadget* TGadget::CanvasAt(int x, int y) const {
    // Searched from the newest canvas back, so the later one wins where two overlap; the right and
    // bottom edges lie outside.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        const TGadget* c = *it;
        if (x >= c->x_ && x < c->x_ + c->width_ && y >= c->y_ && y < c->y_ + c->height_) return *it;
    }
    return nullptr;
}

void TGadget::Forget(TGadget* canvas) {
    std::erase(canvases_, canvas);
    if (active_ == canvas) active_ = nullptr;
    if (captured_ == canvas) captured_ = nullptr;
}

void SetGadgetColor(TGadget& gadget, int red, int green, int blue, int bg) {
    if (!bg) return;
    gadget.color_[0] = std::clamp(red, 0, 255);
    gadget.color_[1] = std::clamp(green, 0, 255);
    gadget.color_[2] = std::clamp(blue, 0, 255);
}

void ActivateGadget(TGadget& gadget) {
    TGadget& window = gadget.kind_ == TGadget::Kind::Canvas ? *gadget.window_ : gadget;
    // Activating the window itself clears active_, and keys then go to the window.
    window.active_ = gadget.kind_ == TGadget::Kind::Canvas ? &gadget : nullptr;
    SDL_RaiseWindow(window.native_->window);
    SDL_SetWindowInputFocus(window.native_->window);
}

void RedrawGadget(TGadget& gadget) {
    if (gadget.kind_ == TGadget::Kind::Window) {
        for (TGadget* canvas : gadget.canvases_) RedrawGadget(*canvas);
        return;
    }
    static const bool hooked = [] {
        AddHook(EmitEventHook, ClearPaintRequest, nullptr, INT_MAX);
        return true;
    }();
    (void)hooked;
    if (gadget.paint_->pending) return;
    gadget.paint_->pending = true;
    TEvent paint;
    paint.id = EVENT_GADGETPAINT;
    paint.source = &gadget;
    paint.extra = gadget.paint_;
    PostEvent(paint);
}
