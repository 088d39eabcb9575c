/*
 * Wraps a glBegin/glEnd batch of lines, with openSetup carrying the flags from BeginLines to
 * EndLines so that the close undoes the lighting and depth changes of the open. Texturing and
 * blending stay as LINES_UNTEXTURED set them.
 */
#include "platform/graphics2d/direct_lines.h"

#include <GL/glew.h>

namespace {

// The setup of the open batch; -1 outside one.
int openSetup = -1;

}  // namespace

void BeginLines(int setup) {
    if (setup & LINES_UNTEXTURED) {
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_CUBE_MAP);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (setup & LINES_DEPTH_TESTED) {
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
    }
    // All state has to be set before glBegin, which is why it comes last.
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    openSetup = setup;
}

void EndLines() {
    // Without an open batch, glEnd would be a GL error.
    if (openSetup < 0) return;
    glEnd();
    glDisable(GL_COLOR_MATERIAL);
    if (openSetup & LINES_DEPTH_TESTED) {
        glEnable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }
    openSetup = -1;
}

bool InsideLines() {
    return openSetup >= 0;
}

void LineVertex(int x, int y) {
    glVertex2i(x, y);
}

void LineVertex(float x, float y, float z) {
    glVertex3f(x, y, -z);
}

void SetPolygonOutlines(int on) {
    if (on) {
        glDisable(GL_TEXTURE_2D);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    } else {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_TEXTURE_2D);
    }
}
