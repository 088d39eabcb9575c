// The fragment program that draws a stack of additive layers (one texture and one set of vertex
// colours each, on the same geometry) in one pass. It repeats what the fixed pipeline does to
// each layer and what the blender does when it adds it, rounding to the colour buffer's eight
// bits where they round, so the sum it hands the blender (adding with ONE, ONE) is the sum the
// layers drawn one after another leave.
//
//   GLuint program = LayerProgram();          // 0 where GLSL is missing or does not compile
//   glBindTexture(...) on units 0..n-1, their texture matrices set as for the fixed pipeline
//   layer 0's colours in the colour array, layer k's in attribute LayerColourAttribute(k)
//   glUseProgram(program); SetLayerScales(program, n, scales); draw; glUseProgram(0);
#pragma once

#include <GL/glew.h>

inline constexpr int kMaxStackedLayers = 3;

// Compiled once for the current context.
GLuint LayerProgram();
// The generic attribute that carries the vertex colours of layer k (1 or 2).
GLuint LayerColourAttribute(int layer);
// How many layers the next draw adds, and each one's colour scale (1, or 2 for "modulate 2x").
void SetLayerScales(GLuint program, int layers, const float (&scales)[kMaxStackedLayers]);
