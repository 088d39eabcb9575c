// The triangles of a surface that cannot give a single fragment in one camera's view, found on
// the CPU before the draw. A software rasteriser spends as much setting up a triangle a tenth of
// a pixel wide as one a hundred pixels wide, so leaving these out is most of a frame's time;
// every test keeps a margin over GL's own arithmetic, so the picture stays exactly what the
// whole surface would draw.
//
//   CullView view{near, far, right, top, width, height};
//   CullRules rules{.back_faces = true, .fill = true, .depth_tested = true};
//   std::vector<std::uint32_t> kept;
//   KeepVisibleTriangles(positions, indices, eyeFromSurface, view, rules, occluders, kept);
//
// A triangle is left out when all its corners lie beyond one plane of the view volume; when
// back faces are culled and it clearly faces away; when polygons are filled and it covers no
// pixel centre; or when it is depth tested and lies wholly behind an occluder: a ball inside an
// opaque closed surface drawn earlier in the same view, whose front faces hold nearer depths.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/kit/geometry.h"

// A camera's frustum (as glFrustum takes it: the half width and half height at the near plane)
// and its viewport in pixels. Eye space is GL's: the camera looks down -z.
struct CullView {
    double near = 1, far = 1000, right = 1, top = 1;
    int width = 1, height = 1;
    bool operator==(const CullView&) const = default;
};

struct CullRules {
    bool back_faces = false;    // back faces are culled; front faces turn clockwise on screen
    bool fill = false;          // polygons are filled (lines and points reach past pixel centres)
    bool depth_tested = false;  // fragments are tested against the depth buffer
    bool operator==(const CullRules&) const = default;
};

// In eye space, with the margin for depth precision already taken off the radius. When the
// near plane cuts the surface, rays through the cut see no front face: the disc (on the near
// plane, as x and y there) where it cuts the ball that holds the surface.
struct Occluder {
    Vec3 centre;
    double radius = 0;
    double cut_x = 0, cut_y = 0, cut_radius = 0;
    bool operator==(const Occluder&) const = default;
};

void KeepVisibleTriangles(std::span<const float> positions, std::span<const std::uint32_t> indices,
                          const Affine& eyeFromSurface, const CullView& view, CullRules rules,
                          std::span<const Occluder> occluders, std::vector<std::uint32_t>& kept);

// A corner as the cull saw it, in clip space and in window pixels.
struct CullCorner {
    Vec3 eye;
    double wx = 0, wy = 0;  // window pixels, for corners in front of the eye
    double pixel_error = 0;
    unsigned outside = 0;
    bool in_front = false;
};

// The same cull kept from frame to frame: when a few vertices move under an unchanged view,
// only the triangles with a corner among them are tried again, and the kept list (in the
// order of the triangles, as before) changes only from the first triangle that came or went.
//
//   TriangleCull cull;
//   cull.Run(positions, indices, eye, view, rules, occluders);     // every triangle
//   ... some vertices move: moved.pages[p] set for each page of pageSize vertices ...
//   std::size_t from = cull.Redo(positions, indices, moved.pages, pageSize);
//   glBufferSubData(... cull.Kept() from index `from` on ...);
class TriangleCull {
  public:
    void Run(std::span<const float> positions, std::span<const std::uint32_t> indices,
             const Affine& eyeFromSurface, const CullView& view, CullRules rules,
             std::span<const Occluder> occluders);
    // The triangles and vertex count must be those of the last Run. Returns the first place in
    // the kept list that changed (its size when none did).
    std::size_t Redo(std::span<const float> positions, std::span<const std::uint32_t> indices,
                     std::span<const std::uint8_t> movedPages, std::uint32_t pageSize);
    const std::vector<std::uint32_t>& Kept() const { return kept_; }

  private:
    void Project(std::span<const float> positions, std::size_t from, std::size_t to);
    std::size_t Collect(std::span<const std::uint32_t> indices);

    Affine eye_;
    CullView view_;
    CullRules rules_;
    std::vector<Occluder> occluders_;
    double scale_ = 0, reach_ = 0;
    std::vector<CullCorner> corners_;
    std::vector<std::uint8_t> hidden_;  // per triangle
    std::vector<std::uint32_t> kept_;
};

// A ball that lies inside a closed surface whose faces all face outwards, in the surface's
// space, with the radius of the ball around it that holds every vertex.
struct SurfaceBall {
    Vec3 centre;
    double inner = 0, outer = 0;
};
struct SurfaceGeometry {
    std::span<const float> positions;
    std::span<const std::uint32_t> indices;
};
// Only for surfaces that together close: every edge is shared, by position (to a millionth of
// their size), with exactly one other triangle running it the other way; and whose centre lies
// on the inner side of every face.
std::optional<SurfaceBall> InscribedBall(std::span<const SurfaceGeometry> parts);

// The occluder a surface with that ball makes when drawn opaque through eyeFromSurface, or none:
// when its space is not a uniform scale of a rotation, when the eye may be inside it, or when
// the depth buffer (of depthBits) cannot tell its front from what lies just behind it.
std::optional<Occluder> OccluderInView(const SurfaceBall& ball, const Affine& eyeFromSurface,
                                       const CullView& view, int depthBits);
