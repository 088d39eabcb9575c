// Drawing the world with OpenGL.
//
//   TGlobal::Width = 1920; TGlobal::Height = 1080;   // the size viewports and projection use
//   TGlobal::GraphicsInit();   // once, with the canvas's GL context current (runs glewInit)
//   Wireframe(1);              // lines instead of filled polygons in later renders
//   RenderWorld();             // every visible camera draws every visible entity
//
// RenderWorld sets every GL state it relies on first and assumes nothing left by other code.
// Per camera: viewport, clear of colour and depth in the camera's colour, projection; then the
// entities by render order: orders >= 1 highest first, then 0, then -1, -2, ...; non-zero
// orders without depth test, order 0 with it (its opaque surfaces before its blended ones);
// blended surfaces write no depth. Static geometry stays on the GPU; a surface uploads only
// what changed since the last frame. With the shortcuts on, the orders above 0 go to the
// rasteriser before the rest is culled and sent, and a view whose opaque surfaces of order 0
// cover most of it draws those first (marking the stencil buffer, when there is one) and the
// orders above 0 only where they left the pixels: the picture is the same.
//
// Afterwards GL_PROJECTION holds the last camera's projection and GL_MODELVIEW its view with z
// negated, so that glVertex3f(x, y, -z) lands on kit point (x, y, z); the polygon mode is what
// it was before, texturing and lighting are off, blending on with (SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA), and no buffer object or client array is bound.
//
// Needs a compatibility context of OpenGL 2.1 or later; GraphicsInit returns false (and
// RenderWorld then does nothing) when GLEW cannot start or the context is older.
#pragma once

struct TGlobal {
    static inline int Width = 800;
    static inline int Height = 600;
    static inline int Depth = 32;
    static inline int Mode = 2;
    static inline int Rate = 60;

    static bool GraphicsInit();
    static inline bool GraphicsReady = false;
};

void RenderWorld();
void Wireframe(int enable);
// Before each draw the kit leaves out the triangles that cannot give a fragment: outside the
// view, facing away, between pixel centres, or behind a closed opaque surface drawn earlier.
// The picture is the same either way; off, for tests and benchmarks that compare, everything
// is sent.
void CullHiddenTriangles(int enable);
// The shortcuts that leave every pixel as it is: the backdrop handed to the rasteriser while
// the rest is prepared, the opaque surfaces before a backdrop they mostly hide, the cull tried
// again only on the vertices that moved, buffers sent only where vertices changed, and those of
// the program's own drawing that ask RenderShortcutsOn. Off, for tests and benchmarks that
// compare, each frame does the whole work.
void RenderShortcuts(int enable);
bool RenderShortcutsOn();
// Additive layers drawn one over another on the same geometry (backdrop bands, say) go in one
// pass that rounds each layer as the layers drawn one by one would; its texture sampling may
// still differ by 1 in a channel. On by default; off for comparisons.
void StackLayers(int enable);

// What the last RenderWorld sent: its draw calls, the triangles in them, how many layers went
// in a stack with others, and in how many views the opaque surfaces went before the backdrop
// (where they cover most of a view and the framebuffer has a stencil buffer).
struct RenderCounts {
    int draws = 0;
    long triangles = 0;
    int stacked_layers = 0;
    int solids_first = 0;
};
RenderCounts LastRenderCounts();
// Switches on the GL states and client arrays the kit draws with; for code that turned them
// off between frames (RenderWorld sets them again anyway).
void EnableStates();
