// Procedural meshes of the star display: the cube sphere, corona rings and a few relatives.
//
//   auto body = SpherifyMesh(CreateCubeSphere(64, pivot));      // unit sphere, six surfaces
//   auto ring = CreateRing(pivot, 1.0f, 1.5f, 36, 35, 1, 0, 0, 0, 1.0f, 0, 0, 0, 0.0f, 0);
//   UpdateRingRadius(ring, 0.99f, 1.5f, 36);                     // same angles, new radii
//   SetRingColors(ring, 255, 255, 255, 1.0f, 255, 255, 255, 0.0f);
//
// Angles are degrees. A ring has one surface and four vertices per segment, none shared:
// segment i (from 1) owns vertices 4(i-1) .. 4(i-1)+3 in the ring's x-y plane, which the ring
// functions rely on. Colours pass to the kit as given (it clamps them when drawing). Nothing is
// checked: a ring argument must come from the ring builders. Null meshes do nothing.
#pragma once

#include <memory>

#include "platform/kit/mesh.h"

// A closed cube of six (n+1) x (n+1) grid faces in the box -1..1: surfaces 1 to 4 around the
// y axis, 5 and 6 the caps at y = +1 and y = -1.
std::shared_ptr<TMesh> CreateCubeSphere(int n, Ref<TEntity> parent = nullptr);
// Every vertex moves to its direction's unit vector, which also becomes its normal.
std::shared_ptr<TMesh> SpherifyMesh(std::shared_ptr<TMesh> mesh);

// Inner pairs at A and A + s, outer pairs at A +- s/2, for A = i x s, s = 360 / n; at most 360
// segments. Texture set 1 is (-x, -y) of the creation positions. fx and blend <= 0 are left.
std::shared_ptr<TMesh> CreateRing(Ref<TEntity> parent, float inner, float outer, int n, int fx,
                                  int blend, int r1, int g1, int b1, float a1, int r2, int g2,
                                  int b2, float a2, int flipU);
// Moves the vertices to new radii; n must be the count the ring was made with.
int UpdateRingRadius(Ref<TMesh> ring, float inner, float outer, int n);
int SetRingColors(Ref<TMesh> ring, int r1, int g1, int b1, float a1, int r2, int g2, int b2,
                  float a2);
// For rings of 360 segments: the colour of each segment's vertex v+1 copied onto the inner pair
// (A) or the outer pair (B) with a new alpha. A smaller ring is done as far as it goes.
int CopyRingColorsA(Ref<TMesh> ring, float alpha);
int CopyRingColorsB(Ref<TMesh> ring, float alpha);

// Unit cells centred on the origin; the normals tilt outwards towards the edges.
std::shared_ptr<TMesh> CreateGrid(Ref<TEntity> parent, float columns, float rows, int r, int g,
                                  int b, float alpha);
// A unit quad at the scene root with u running against x.
std::shared_ptr<TMesh> CreateColorQuad(int r, int g, int b, float alpha, int fx);
// Rows of azimuth steps (Int(rowFactor x n), at least one) by n elevation steps.
std::shared_ptr<TMesh> CreateSpherePatch(int n, Ref<TEntity> parent, float e0, float e1, float a0,
                                         float a1, float radius, float rowFactor, float uSpan);
// One colour; each segment's inner edge spans A - s .. A + s.
std::shared_ptr<TMesh> CreateRingSolid(Ref<TEntity> parent, int n, float inner, float outer, int fx,
                                       int r, int g, int b, float alpha);
// Plain annulus sectors k x s - s .. k x s + s; texture set 1 becomes (x, z).
int UpdateRingSolid(Ref<TMesh> ring, int n, float inner, float outer, int fx, int r, int g, int b,
                    float alpha);
