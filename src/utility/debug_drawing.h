// Debug drawing of surfaces on the 2D layer: the texture-coordinate layout, and vertex or
// triangle normals projected through a camera.
//
//   DrawUVLayout(surface, 5, 1);                              // green edges, red 5-pixel dots
//   DrawVertexNormals(camera, surface, mesh, 64, 3, 1, 0);    // lines in the normal's colour
//   DrawTriangleNormals(camera, surface, mesh, 64.0f, 3);
//
// The layout spans the current graphics: (u, v) is drawn at (u * width, v * height). A normal
// is a line from its point P (in the entity's space) to P + normal / 256 * length in world
// space, coloured (n + 1) * 127.5 from the normal as stored; one whose start or end projects
// onto or outside the graphics' edge is not drawn. Dots are ovals of dot pixels centred on the
// point. Drawing goes to the current graphics, with the colour of SetDrawColor.
#pragma once

#include "platform/kit/ref.h"

class TCamera;
class TEntity;
class TSurface;

// showVertices = 1 adds a red dot at every triangle corner.
void DrawUVLayout(Ref<TSurface> surface, int dot, int showVertices);
// lines = 1 draws the normals, with a dot of their colour at the vertex when dotMode = 0;
// dotMode = 1 draws a red dot at the vertex whatever lines is.
void DrawVertexNormals(Ref<TCamera> camera, Ref<TSurface> surface, Ref<TEntity> entity, int length,
                       int dot, int lines, int dotMode);
// The unit normal at each triangle's centre, with a dot there.
void DrawTriangleNormals(Ref<TCamera> camera, Ref<TSurface> surface, Ref<TEntity> entity,
                         float length, int dot);
