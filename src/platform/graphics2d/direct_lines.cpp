#include "platform/graphics2d/direct_lines.h"

#include <GL/glew.h>

#include <initializer_list>

namespace {

// The setup of the open batch; -1 outside one.
int openSetup = -1;

void SetUpLines(int setup) {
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
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(1.0f);
}

void TearDownLines(int setup) {
    glDisable(GL_COLOR_MATERIAL);
    if (setup & LINES_DEPTH_TESTED) {
        glEnable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }
}

}  // namespace

void BeginLines(int setup) {
    SetUpLines(setup);
    glBegin(GL_LINES);
    openSetup = setup;
}

void EndLines() {
    if (openSetup < 0) return;
    glEnd();
    TearDownLines(openSetup);
    openSetup = -1;
}

void LineArray::Add(float x, float y, float z) {
    xyz_.insert(xyz_.end(), {x, y, -z});
}

void LineArray::Draw(int setup) const {
    if (openSetup >= 0 || xyz_.size() < 6) return;
    SetUpLines(setup);
    // Whatever arrays the drawing before left on, only the positions are read.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_COORDS, &units);
    for (int unit = 0; unit < units; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glClientActiveTexture(GL_TEXTURE0);
    for (GLenum array : {GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_SECONDARY_COLOR_ARRAY,
                         GL_FOG_COORD_ARRAY, GL_EDGE_FLAG_ARRAY, GL_INDEX_ARRAY})
        glDisableClientState(array);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, xyz_.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(xyz_.size() / 3 / 2 * 2));
    glPopClientAttrib();
    TearDownLines(setup);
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
