// Painting surfaces of the 3D kit, and copying a mesh into another surface.
//
//   PaintSurfaceTexture(surface, texture, 0, 0, 3, 255, 255, 255, 0.5f);   // layer 0, additive
//   AddTransformedMesh(rock, field, fieldPivot, 200, 180, 160, 1);
//
// PaintSurfaceTexture gives the surface a brush of the colour, alpha and blend with the texture
// on layer index, frame 0; the frame argument is not used. AddTransformedMesh appends every
// triangle of the mesh's first surface to destination with three vertices of its own: positions
// moved from the mesh's space into the target's, coordinates of set 0 and normals as they are
// (not turned), and the colour and alpha given.
#pragma once

#include <memory>

#include "platform/kit/ref.h"

class TEntity;
class TMesh;
class TSurface;
class TTexture;

void PaintSurfaceTexture(Ref<TSurface> surface, std::shared_ptr<TTexture> texture, int index,
                         int frame, int blend, int red, int green, int blue, float alpha);
void AddTransformedMesh(Ref<TMesh> mesh, Ref<TSurface> destination, Ref<TEntity> target, int red,
                        int green, int blue, float alpha);
