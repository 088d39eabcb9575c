/*
 * Creates an OpenGL context for each canvas and switches drawing between them. A canvas reports
 * its rectangle through SetCanvasRect at any time, but those live values take effect only when
 * SetGraphics runs Record, so the size stays fixed between two calls. Create makes its new context
 * current for a while and then puts the earlier one back. Present notes the drawable's size after
 * each swap, and the readable size is later limited by it.
 */
#include "platform/gui/graphics.h"

#include <GL/glew.h>

#include <algorithm>

#include "platform/gui/native_window.h"

namespace {

bool shareContexts = false;
// Holds a reference, so the current graphics and its context live on after their canvas until
// SetGraphics replaces them.
std::shared_ptr<TGraphics> current;

}  // namespace

bool TGLShareGroup::IsCurrent() const {
    void* context = SDL_GL_GetCurrentContext();
    return context && std::find(contexts_.begin(), contexts_.end(), context) != contexts_.end();
}

std::shared_ptr<TGraphics> TGraphics::Create(std::shared_ptr<TNativeWindow> window,
                                             const int (&background)[3]) {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    // SDL shares a new context with the one current at that moment, so GL's context must really be
    // that of the current graphics; otherwise a separate group is started.
    const bool share = shareContexts && current && previousContext == current->context_;

    SetContextAttributes(share);
    SDL_GLContext context = SDL_GL_CreateContext(window->window);
    if (!context) StopWithoutWindow("cannot create an OpenGL context");
    if (const GLenum result = glewInit(); result != GLEW_OK) {
        SDL_SetError("GLEW: %s", reinterpret_cast<const char*>(glewGetErrorString(result)));
        StopWithoutWindow("cannot initialise OpenGL");
    }
    if (!GLEW_VERSION_2_1) {
        SDL_SetError("the context has OpenGL %s",
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        StopWithoutWindow("OpenGL 2.1 or later is needed");
    }

    // The window shows its background until the program draws.
    glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window->window);

    std::shared_ptr<TGraphics> graphics(new TGraphics);
    SDL_GL_GetDrawableSize(window->window, &graphics->swappedWidth_, &graphics->swappedHeight_);
    graphics->window_ = std::move(window);
    graphics->context_ = context;
    graphics->group_ = share ? current->group_ : std::make_shared<TGLShareGroup>();
    graphics->group_->contexts_.push_back(context);

    if (previousContext) {
        SDL_GL_MakeCurrent(previousWindow, previousContext);
    } else {
        SDL_GL_MakeCurrent(graphics->window_->window, nullptr);
    }
    return graphics;
}

TGraphics::~TGraphics() {
    // The group can outlive this context, so the pointer is taken out first; IsCurrent must not
    // match a deleted one.
    std::erase(group_->contexts_, context_);
    if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_->window, nullptr);
    SDL_GL_DeleteContext(context_);
}

bool TGraphics::ViewportIsWhole() const {
    return viewport_ == TViewport{0, 0, width_, height_};
}

void TGraphics::Present(bool sync) {
    const int interval = sync ? 1 : 0;
    // The initial -1 differs from both 0 and 1, so the first Present always asks for an interval.
    if (interval != swapInterval_) {
        // Fails where the interval cannot be switched (a virtual X server): no matter.
        SDL_GL_SetSwapInterval(interval);
        swapInterval_ = interval;
    }
    SDL_GL_SwapWindow(window_->window);
    SDL_GL_GetDrawableSize(window_->window, &swappedWidth_, &swappedHeight_);
}

int TGraphics::ReadableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_->window, &width, &height);
    // After a swap at 800, a window shrunk to 600 reads 600 and one grown to 1000 still reads 800.
    return std::min(width, swappedWidth_);
}

int TGraphics::ReadableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_->window, &width, &height);
    return std::min(height, swappedHeight_);
}

void TGraphics::MovePointer(int x, int y) const {
    SDL_WarpMouseInWindow(window_->window, canvasX_ + x, canvasY_ + y);
}

void TGraphics::SetCanvasRect(int x, int y, int width, int height, int windowHeight) {
    liveX_ = x;
    liveY_ = y;
    liveWidth_ = width;
    liveHeight_ = height;
    liveWindowHeight_ = windowHeight;
}

void TGraphics::MakeCurrent() const {
    SDL_GL_MakeCurrent(window_->window, context_);
}

void TGraphics::Record() {
    // Must be asked before width_ and height_ change: a full viewport compared with the new size
    // would look like a clipped one and stop following the canvas.
    const bool whole = ViewportIsWhole();
    width_ = liveWidth_;
    height_ = liveHeight_;
    canvasX_ = liveX_;
    canvasY_ = liveY_;
    framebufferX_ = liveX_;
    // Flips y to GL's bottom-left origin: window height 450, canvas top 20 and height 400 give 450
    // - 420 = 30.
    framebufferY_ = liveWindowHeight_ - (liveY_ + liveHeight_);
    if (whole) viewport_ = TViewport{0, 0, width_, height_};
}

void ShareGLContexts() {
    shareContexts = true;
}

void SetGraphics(const std::shared_ptr<TGraphics>& graphics) {
    current = graphics;
    if (!graphics) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
        return;
    }
    // The context comes first, since the GL calls below act on whichever is current, and Record
    // supplies the sizes they use.
    graphics->MakeCurrent();
    graphics->Record();
    glViewport(graphics->framebufferX_, graphics->framebufferY_, graphics->width_,
               graphics->height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, graphics->width_, graphics->height_, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

TGraphics* CurrentGraphics() {
    return current.get();
}

int GraphicsWidth() {
    return current ? current->Width() : 0;
}
int GraphicsHeight() {
    return current ? current->Height() : 0;
}
