/*
 * Sends one colour to the texture environment, when GL can take it, and to the 2D driver.
 */
#include "platform/graphics2d/draw_colour.h"

#include <GL/glew.h>

#include "platform/graphics2d/direct_lines.h"
#include "platform/graphics2d/draw_state.h"
#include "platform/gui/graphics.h"

int SetDrawColor(int r, int g, int b, float a) {
    if (CurrentGraphics() && !InsideLines()) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        const GLfloat colour[4] = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                                   static_cast<float>(b) / 255.0f, a};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    }
    // The driver gets no alpha here: it keeps the one from SetAlpha.
    Driver2D.SetColor(r, g, b);
    return 0;
}
