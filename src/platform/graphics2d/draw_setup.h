// The GL set-up of one draw of the 2D layer, internal to src/platform/graphics2d.
#pragma once

struct T2DState {
    int blend = 2;  // SOLIDBLEND
    float scaleX = 1.0f, scaleY = 1.0f;
    float clsColor[3] = {0.0f, 0.0f, 0.0f};
};

const T2DState& DrawState();

// The state of draw_state.h for a draw with the texture (0: untextured). False when there is no
// current graphics to draw on.
bool PrepareDraw(unsigned texture);

// The viewport's scissor on the current graphics; false without one.
bool ApplyViewport();
