/*
 * Keeps the 2D layer's blend mode, scale, clear colour and drawing colour, and turns them into GL
 * state. Blend, scale and clear colour are only stored when set, while the drawing colour and
 * viewport also reach GL at once if there is a current graphics. PrepareDraw applies the viewport,
 * blend and colour again before a draw, so GL state changed by other code in between does not leak
 * into it.
 */
#include "platform/graphics2d/draw_state.h"

#include <GL/glew.h>

#include <algorithm>

#include "platform/graphics2d/draw_setup.h"
#include "platform/gui/graphics.h"

namespace {

T2DState state;

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void ApplyBlend() {
    glBlendEquation(GL_FUNC_ADD);
    switch (state.blend) {
        case MASKBLEND:
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            // Masking is all or nothing: fragments with alpha below 0.5 are dropped, the rest
            // drawn opaque.
            glAlphaFunc(GL_GEQUAL, 0.5f);
            return;
        case ALPHABLEND:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case LIGHTBLEND:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case SHADEBLEND:
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        default:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            return;
    }
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

}  // namespace

void T2DDriver::SetColor(int red, int green, int blue) {
    rgba_[0] = Byte(red);
    rgba_[1] = Byte(green);
    rgba_[2] = Byte(blue);
    if (CurrentGraphics()) ApplyColor();
}

void T2DDriver::SetAlpha(float alpha) {
    // NaN counts as 0.
    const float clamped = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    // The cast truncates: 0.5 gives 127.5 and is stored as 127.
    rgba_[3] = static_cast<std::uint8_t>(clamped * 255.0f);
    if (CurrentGraphics()) ApplyColor();
}

void T2DDriver::ApplyColor() const {
    glColor4ubv(rgba_);
}

void SetBlend(int blend) {
    // A value outside the range is ignored and the previous mode stays.
    if (blend >= MASKBLEND && blend <= SHADEBLEND) state.blend = blend;
}

void SetColor(int red, int green, int blue) {
    Driver2D.SetColor(red, green, blue);
}
void SetAlpha(float alpha) {
    Driver2D.SetAlpha(alpha);
}

void SetClsColor(int red, int green, int blue) {
    state.clsColor[0] = Byte(red) / 255.0f;
    state.clsColor[1] = Byte(green) / 255.0f;
    state.clsColor[2] = Byte(blue) / 255.0f;
}

void SetScale(float x, float y) {
    state.scaleX = x;
    state.scaleY = y;
}

void SetViewport(int x, int y, int width, int height) {
    TGraphics* graphics = CurrentGraphics();
    if (!graphics) return;
    graphics->SetViewport(TViewport{x, y, std::max(width, 0), std::max(height, 0)});
    ApplyViewport();
}

void GetViewport(int& x, int& y, int& width, int& height) {
    const TGraphics* graphics = CurrentGraphics();
    const TViewport viewport = graphics ? graphics->Viewport() : TViewport{};
    x = viewport.x;
    y = viewport.y;
    width = viewport.width;
    height = viewport.height;
}

const T2DState& DrawState() {
    return state;
}

bool ApplyViewport() {
    const TGraphics* graphics = CurrentGraphics();
    if (!graphics) return false;
    if (graphics->ViewportIsWhole()) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    const TViewport& v = graphics->Viewport();
    glEnable(GL_SCISSOR_TEST);
    // GL counts the scissor from the bottom, the viewport from the top. With a height of 600, y =
    // 10 and a viewport height of 100, the lower edge is 600 - 110 = 490.
    glScissor(graphics->FramebufferX() + v.x,
              graphics->FramebufferY() + graphics->Height() - (v.y + v.height), v.width, v.height);
    return true;
}

bool PrepareDraw(unsigned texture) {
    if (!ApplyViewport()) return false;
    // glUseProgram exists from GL 2.0 on; program 0 brings back the fixed pipeline that the
    // settings below belong to.
    if (GLEW_VERSION_2_0) glUseProgram(0);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    ApplyBlend();
    glDisable(GL_TEXTURE_CUBE_MAP);
    if (texture) {
        // Generated coordinates would replace the ones a draw supplies.
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    Driver2D.ApplyColor();
    return true;
}
