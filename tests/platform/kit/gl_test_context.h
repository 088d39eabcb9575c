// A test-only GL context: a hidden SDL2 window with a GL 2.1 compatibility context, and a
// framebuffer object of the given size that the tests render into and read back. SDL's video
// stays up once started: shutting it down between suites and starting it again made a later
// suite's context fail now and then on a loaded machine.
#pragma once

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/kit_test_support.h"
#include "platform/kit/render.h"

class GLTestContext {
  public:
    GLTestContext(int width, int height) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Fail();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        window_ = SDL_CreateWindow("kit test", 0, 0, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            Fail();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Fail();
            return;
        }
        if (!TGlobal::GraphicsInit()) {
            error_ = "GLEW or the GL version";
            return;
        }
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers_[1]);
        ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ready_) error_ = "incomplete framebuffer";
        TGlobal::Width = width;
        TGlobal::Height = height;
    }
    ~GLTestContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool Ready() const { return ready_; }
    // Why the context is not ready.
    const std::string& Error() const { return error_; }

    // Red, green, blue, alpha of the pixel at (x, y) from the top-left corner.
    std::array<int, 4> Pixel(int x, int y) const {
        std::uint8_t p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    // Every pixel, bottom row first, four bytes each.
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

  private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
    bool ready_ = false;
    std::string error_;

    void Fail() { error_ = SDL_GetError(); }
};

// A fresh kit world for each test, with a GL context of width x height for the whole suite and
// a camera that fills it, clearing to black.
template <int Width, int Height>
class KitGLTest : public FreshWorld {
  protected:
    static void SetUpTestSuite() { context_ = std::make_unique<GLTestContext>(Width, Height); }
    static void TearDownTestSuite() {
        ClearKitWorld();
        RenderWorld();  // hands the GL names of the freed surfaces back while the context lives
        context_.reset();
    }
    void SetUp() override {
        FreshWorld::SetUp();
        ASSERT_TRUE(context_ && context_->Ready())
            << "no GL context (run under xvfb-run): " << (context_ ? context_->Error() : "");
        Wireframe(0);
        camera_ = CreateCamera();
        CameraViewport(camera_, 0, 0, Width, Height);
        CameraClsColor(camera_, 0, 0, 0);
    }

    static inline std::unique_ptr<GLTestContext> context_;
    std::shared_ptr<TCamera> camera_;
};
