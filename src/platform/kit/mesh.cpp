/*
 * Creates meshes and edits their vertices in place, in double precision with results stored as
 * floats. FitMesh, RotateMesh and UpdateNormals walk each surface through the small position and
 * normal helpers and leave the entity's own transform alone, so repeated calls add up in the
 * vertex data. CreateSphere fills one new surface with positions, normals and texture coordinates,
 * then joins them by index.
 */
#include "platform/kit/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::shared_ptr<TMesh> CreateMesh(Ref<TEntity> parent) {
    return AttachEntity(std::make_shared<TMesh>(), parent);
}

int CountSurfaces(Ref<TMesh> mesh) {
    return mesh ? static_cast<int>(mesh->surfaces.size()) : 0;
}

// Surfaces count from 1. A null mesh counts 0 surfaces, so the range check also keeps it from
// being dereferenced.
std::shared_ptr<TSurface> GetSurface(Ref<TMesh> mesh, int index) {
    if (index < 1 || index > CountSurfaces(mesh)) return nullptr;
    return mesh->surfaces[index - 1];
}

namespace {

// Positions lie in one flat array, three floats to a vertex; i has to be a valid index, as nothing
// checks it here.
Vec3 PositionOf(const TSurface& surface, int i) {
    const float* p = &surface.Positions()[3 * i];
    return {p[0], p[1], p[2]};
}

Vec3 NormalOf(const TSurface& surface, int i) {
    const float* n = &surface.Normals()[3 * i];
    return {n[0], n[1], n[2]};
}

void SetPosition(TSurface& surface, int i, const Vec3& p) {
    surface.SetPosition(i, static_cast<float>(p.x), static_cast<float>(p.y),
                        static_cast<float>(p.z));
}

void SetNormal(TSurface& surface, int i, const Vec3& n) {
    surface.SetNormal(i, static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z));
}

}  // namespace

// Each face adds a unit normal, so large and small triangles weigh the same. Smoothing follows
// shared indices only: vertices at the same place with different indices keep separate normals.
void UpdateNormals(Ref<TMesh> mesh) {
    if (!mesh) return;
    for (const auto& surface : mesh->surfaces) {
        std::vector<Vec3> sums(surface->CountVertices());
        const auto& indices = surface->Indices();
        // The bound skips an incomplete last triple: with 7 indices, t takes 0 and 3 only.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vec3 a = PositionOf(*surface, indices[t]);
            Vec3 face = (PositionOf(*surface, indices[t + 1]) - a)
                            .Cross(PositionOf(*surface, indices[t + 2]) - a)
                            .Normalized();
            for (int k = 0; k < 3; ++k) sums[indices[t + k]] = sums[indices[t + k]] + face;
        }
        for (int i = 0; i < surface->CountVertices(); ++i)
            SetNormal(*surface, i, sums[i].Normalized());
    }
}

// Bounds are taken over all surfaces together, so the parts keep their places relative to each
// other. With uniform set, a 2 x 4 x 2 mesh in a box of 10 x 10 x 10 has ratios 5, 2.5 and 5; the
// smallest wins and the result is 5 x 10 x 5, with 2.5 left free on either side in x and z.
void FitMesh(Ref<TMesh> mesh, float x, float y, float z, float width, float height, float depth,
             int uniform) {
    if (!mesh) return;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    Vec3 low{kInf, kInf, kInf}, high{-kInf, -kInf, -kInf};
    for (const auto& surface : mesh->surfaces)
        for (int i = 0; i < surface->CountVertices(); ++i) {
            Vec3 p = PositionOf(*surface, i);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    if (low.x > high.x) return;  // no vertices
    Vec3 size = high - low;
    Vec3 box{width, height, depth};
    // A flat axis has no extent to stretch, so it keeps scale 1 and is merely centred in the box.
    auto ratio = [](double target, double extent) { return extent > 0 ? target / extent : 1.0; };
    Vec3 scale{ratio(box.x, size.x), ratio(box.y, size.y), ratio(box.z, size.z)};
    if (uniform) {
        double s = std::min({size.x > 0 ? scale.x : kInf, size.y > 0 ? scale.y : kInf,
                             size.z > 0 ? scale.z : kInf});
        if (s == kInf) s = 1;
        scale = {s, s, s};
    }
    // Each axis: the scaled extent centred in the box's extent.
    Vec3 origin{x + (box.x - size.x * scale.x) / 2 - low.x * scale.x,
                y + (box.y - size.y * scale.y) / 2 - low.y * scale.y,
                z + (box.z - size.z * scale.z) / 2 - low.z * scale.z};
    // Normals take the inverse scale to stay perpendicular to a surface stretched unevenly. An
    // equal scale on each axis keeps their direction, so the uniform case skips them.
    Mat3 normalMap = Mat3::Scale({1 / scale.x, 1 / scale.y, 1 / scale.z});
    for (const auto& surface : mesh->surfaces)
        for (int i = 0; i < surface->CountVertices(); ++i) {
            Vec3 p = PositionOf(*surface, i);
            SetPosition(
                *surface, i,
                {p.x * scale.x + origin.x, p.y * scale.y + origin.y, p.z * scale.z + origin.z});
            if (!uniform) SetNormal(*surface, i, (normalMap * NormalOf(*surface, i)).Normalized());
        }
}

// Turns the vertices about the mesh's local origin. A rotation keeps lengths, so the normals need
// no renormalizing.
void RotateMesh(Ref<TMesh> mesh, float pitch, float yaw, float roll) {
    if (!mesh) return;
    Mat3 rotation = Mat3::Rotation(pitch, yaw, roll);
    for (const auto& surface : mesh->surfaces)
        for (int i = 0; i < surface->CountVertices(); ++i) {
            SetPosition(*surface, i, rotation * PositionOf(*surface, i));
            SetNormal(*surface, i, rotation * NormalOf(*surface, i));
        }
}

// The radius is 1, so each position doubles as its normal. Segments below 2 become 2, which gives
// 3 rows of 5 vertices; 16 gives 17 rows of 33.
std::shared_ptr<TMesh> CreateSphere(int segments, Ref<TEntity> parent) {
    auto mesh = CreateMesh(parent);
    auto surface = CreateSurface(mesh);
    int rings = std::max(segments, 2);
    int sides = 2 * rings;
    for (int ring = 0; ring <= rings; ++ring) {
        double pitch = -90.0 + 180.0 * ring / rings;  // from the top down
        // The last column repeats the first one's positions, because the texture's u is 1 at one
        // and 0 at the other.
        for (int side = 0; side <= sides; ++side) {
            double yaw = 360.0 * side / sides;
            Vec3 n{-std::sin(DegreesToRadians(yaw)) * std::cos(DegreesToRadians(pitch)),
                   -std::sin(DegreesToRadians(pitch)),
                   std::cos(DegreesToRadians(yaw)) * std::cos(DegreesToRadians(pitch))};
            int v = surface->AddVertex(static_cast<float>(n.x), static_cast<float>(n.y),
                                       static_cast<float>(n.z),
                                       static_cast<float>(1.0 - double(side) / sides),
                                       static_cast<float>(double(ring) / rings));
            SetNormal(*surface, v, n);
        }
    }
    // Fronts outward: seen from outside, each quad runs clockwise.
    for (int ring = 0; ring < rings; ++ring)
        for (int side = 0; side < sides; ++side) {
            // A row holds sides + 1 vertices, so c lies directly below a: with 4 sides, ring 1 and
            // side 2 give a = 7, b = 8, c = 12, d = 13.
            int a = ring * (sides + 1) + side, b = a + 1, c = a + sides + 1, d = c + 1;
            surface->AddTriangle(a, b, c);
            surface->AddTriangle(b, d, c);
        }
    return mesh;
}
