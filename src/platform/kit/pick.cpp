/*
 * Finds the nearest triangle a line crosses by walking the entity tree from the world root.
 * LinePick passes one Hit through the recursion; its t is both the best result so far and the
 * limit for the next test, so a later triangle replaces it just when strictly nearer. The point
 * stays in picked for PickedX, PickedY and PickedZ until the next LinePick.
 */
#include "platform/kit/pick.h"

#include <cmath>

#include "platform/kit/mesh.h"

namespace {

// The point of the last LinePick.
Vec3 picked;

// Where along origin + t * direction (t in [0, best)) the triangle is crossed; best if not.
double Crossing(const Vec3& origin, const Vec3& direction, const Vec3& a, const Vec3& b,
                const Vec3& c, double best) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = direction.Cross(e2);
    double det = e1.Dot(p);
    // Near zero the line runs parallel to the triangle, or one of them has no extent, and the
    // divisions below would mean nothing.
    if (std::fabs(det) < 1e-12) return best;
    Vec3 s = origin - a;
    double u = s.Dot(p) / det;
    if (u < 0 || u > 1) return best;
    Vec3 q = s.Cross(e1);
    double v = direction.Dot(q) / det;
    if (v < 0 || u + v > 1) return best;
    double t = e2.Dot(q) / det;
    return t >= 0 && t < best ? t : best;
}

struct Hit {
    // Starts just above 1 because a hit must lie strictly below it: a triangle exactly at the
    // line's end still counts.
    double t = 1.0000001;  // along the line: 0 at its start, 1 at its end
    TEntity* entity = nullptr;
};

void PickIn(TEntity& entity, const Vec3& origin, const Vec3& direction, Hit& hit) {
    // Leaves out the whole subtree, whereas a visible entity without a pick mode still has its
    // children searched.
    if (entity.Hidden()) return;
    auto* mesh = dynamic_cast<TMesh*>(&entity);
    if (mesh && mesh->pick_mode != 0) {
        // Affine maps keep the parameter along the line, so test in the mesh's own space.
        Affine toLocal = mesh->WorldTransform().Inverse();
        Vec3 o = toLocal.Point(origin), d = toLocal.Vector(direction);
        for (const auto& surface : mesh->surfaces) {
            if (!surface->TrianglesValid()) continue;
            const auto& p = surface->Positions();
            const auto& indices = surface->Indices();
            auto corner = [&](std::uint32_t i) {
                return Vec3{p[3 * i], p[3 * i + 1], p[3 * i + 2]};
            };
            for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
                double t = Crossing(o, d, corner(indices[k]), corner(indices[k + 1]),
                                    corner(indices[k + 2]), hit.t);
                if (t < hit.t) hit = {t, mesh};
            }
        }
    }
    for (const auto& child : entity.Children()) PickIn(*child, origin, direction, hit);
}

}  // namespace

std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz, float) {
    Vec3 origin{x, y, z}, direction{dx, dy, dz};
    Hit hit;
    PickIn(WorldRoot(), origin, direction, hit);
    if (!hit.entity) {
        picked = {};
        return nullptr;
    }
    picked = origin + direction * hit.t;
    return hit.entity->shared_from_this();
}

float PickedX() {
    return static_cast<float>(picked.x);
}
float PickedY() {
    return static_cast<float>(picked.y);
}
float PickedZ() {
    return static_cast<float>(picked.z);
}
