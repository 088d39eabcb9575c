// A vertex-lighting bake: every vertex of a mesh within a point light's range takes a colour from
// the direction in which the light reaches it, seen in a frame built on its normal, blended over
// its old colour with the "Overlay" mode.
//
//   auto light = BakeVertexLight(mesh, 0, 0, 10, 0, 50, 32, 255, 200, 100, 1, 1);  // kept
//   LightMeshVertices(mesh, light, 50, 32, 1);   // again, with the shadow test
//
// A lit vertex gets red 255 - (1 - t.x) * 127.5 * w, green likewise with t.y, blue
// (1 - t.z) * 127.5 * w but at least ambient, each the base of BlendChannel over the old channel,
// and alpha 1; t is the unit direction from the light in the vertex's frame, w falls from 1 at
// the light to 0.5 at the range. A vertex is lit when the point 0.1 in front of it on the way to
// the light lies within range, and with shadows = 1 only when a pick from the light towards it
// meets a pickable entity no nearer than that point; any other shadows value lights nothing.
// Other vertices keep their colour and alpha; positions and normals stay.
#pragma once

#include <memory>

#include "platform/kit/ref.h"

class TEntity;
class TMesh;

// The light is a full-bright sphere of that size and colour at (x, y, z); it stays in the scene
// (and is the result) only when keep != 0, otherwise the result is nullptr.
std::shared_ptr<TMesh> BakeVertexLight(Ref<TMesh> mesh, int shadows, float x, float y, float z,
                                       float range, int ambient, int red, int green, int blue,
                                       int size, int keep);
void LightMeshVertices(Ref<TMesh> mesh, Ref<TEntity> light, float range, int ambient, int shadows);
