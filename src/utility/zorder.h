// Back-to-front order of the triangles of a mesh's first surface along a camera's view.
//
//   auto order = Zorderize(mesh, 0);   // sorted once per axis (x and z; y too with include_y)
//   ZorderUpdate(order, camera);       // every frame: rewrites the triangles when the main axis
//                                      // of the view or its sign changes
//
// Each order bank holds 6 bytes per triangle, its corners as unsigned 16-bit indices, sorted by
// the triangle's key on that axis (the Float sum of its corners' coordinates) from the largest
// down. The keys are the mesh's own coordinates, the view direction is the world's. A view along
// +axis adds the triangles in the bank's order, along -axis in reverse; ties go to z, and
// between x and y to y. Only triangles are rewritten; vertices stay.
//
// A mesh without a surface ends the program (RuntimeError "Zorderize(): No surface found!"). A
// surface whose vertex indices do not fit in 16 bits (more than 65536 vertices) is refused:
// Zorderize gives nullptr. A camera whose forward vector is zero keeps the current order.
#pragma once

#include <memory>
#include <optional>

#include "platform/io/bank.h"
#include "platform/kit/ref.h"

class TEntity;
class TMesh;
class TSurface;

class TZorder {
  public:
    std::shared_ptr<TMesh> mesh;
    std::shared_ptr<TSurface> surf;
    std::optional<TBank> x, y, z;  // y only with include_y != 0
    int n_tris = 0;                // the last triangle's index: the count minus one
    int include_y = 0;
    int prev = 0;  // the order last applied: +-1 x, +-2 y, +-3 z; 0 none yet
};

std::shared_ptr<TZorder> Zorderize(const std::shared_ptr<TMesh>& mesh, int include_y);
void ZorderUpdate(Ref<TZorder> zorder, Ref<TEntity> camera);
// Sorts entries lo .. hi (inclusive) of the Float keys, and the 6-byte entries of tris with
// them, largest key first: a Hoare-partition quicksort whose steps fix the order of equal keys.
// Entries outside the key bank are not touched.
void ZorderSort(TBank& keys, TBank& tris, int lo, int hi);
