/*
 * Bakes a point light into vertex colours. BakeVertexLight builds a sphere as the light and hands
 * it to LightMeshVertices, which walks the vertices with one helper pivot; LightVertex tests range
 * and shadow, derives a colour and blends it in. The transform and pick calls leave their results
 * in shared state that has to be read before the next such call. Since the old colour takes part
 * in the blend, baking again changes the mesh again.
 */
#include "utility/vertex_light.h"

#include <cmath>

#include "platform/core/numeric.h"
#include "platform/kit/entity.h"
#include "platform/kit/mesh.h"
#include "platform/kit/pick.h"
#include "platform/kit/transform.h"
#include "utility/colour.h"
#include "utility/entity_orientation.h"

namespace {

struct Float3 {
    float x, y, z;
};

// Copies the result of the latest TForm call, which the next one overwrites.
Float3 Formed() {
    return {TFormedX(), TFormedY(), TFormedZ()};
}

// The shadow test: the first pickable entity from the light towards the vertex lies no nearer
// to the light than the pivot does.
bool ReachedFromLight(TEntity& pivot, Ref<TEntity> light, const Float3& from, const Float3& to,
                      float d) {
    // The ray ends at the vertex itself. Hitting nothing counts as not reached, so with shadows
    // on, a mesh that cannot be picked stays unlit unless something else is hit far enough away.
    if (!LinePick(from.x, from.y, from.z, to.x - from.x, to.y - from.y, to.z - from.z, 0))
        return false;
    // Moves the caller's pivot; LightVertex has already taken d from it and places it anew
    // afterwards.
    PositionEntity(&pivot, PickedX(), PickedY(), PickedZ());
    return EntityDistance(light, &pivot) >= d;
}

void LightVertex(TSurface& surface, int v, Ref<TMesh> mesh, TEntity& pivot, Ref<TEntity> light,
                 const Float3& l, float range, int ambient, int shadows) {
    TFormPoint(VertexX(&surface, v), VertexY(&surface, v), VertexZ(&surface, v), mesh.get(),
               nullptr);
    const Float3 w = Formed();
    PositionEntity(&pivot, w.x, w.y, w.z);
    PointEntity(&pivot, light, 0);
    // The step of 0.1 towards the light gives the shadow test its tolerance. For a vertex 10 away
    // d is about 9.9, so a hit on the vertex's own surface at 10 passes and a blocker at 6 does
    // not.
    MoveEntity(&pivot, 0, 0, 0.1f);
    const float d = EntityDistance(light, &pivot);
    bool lit = false;
    // The pick is made only within range, which spares a ray for each distant vertex.
    if (d <= range && shadows == 1) lit = ReachedFromLight(pivot, light, l, w, d);
    if (!((lit || shadows == 0) && d < range)) return;

    const Float3 delta{w.x - l.x, w.y - l.y, w.z - l.z};
    const double dist = std::sqrt(double{delta.x} * delta.x + double{delta.y} * delta.y +
                                  double{delta.z} * delta.z);
    // At distance 25 with range 50 the weight is 1 - 25 / 100 = 0.75.
    float weight = static_cast<float>(1 - dist / (range * 2));
    // Written as a negated comparison so that NaN becomes 0 as well.
    if (!(weight >= 0)) weight = 0;
    if (!(weight <= 1)) weight = 1;

    // The vertex frame: pitch and yaw towards the normal, no roll.
    TFormNormal(VertexNX(&surface, v), VertexNY(&surface, v), VertexNZ(&surface, v), mesh.get(),
                nullptr);
    const Float3 n = Formed();
    PositionEntity(&pivot, n.x, n.y, n.z, 1);
    TurnEntityTowards(&pivot, n.x, n.y, n.z, 1.0f);
    RotateEntity(&pivot, EntityPitch(&pivot, 1), EntityYaw(&pivot, 1), 0, 1);
    TFormNormal(delta.x, delta.y, delta.z, light, &pivot);
    const Float3 t = Formed();

    // With t.x = 0 and weight 0.75 red is 255 - 95.625 = 159.375, truncated to 159 for the blend.
    // A lower weight moves red and green towards 255 but blue towards 0, where ambient holds it
    // up.
    const float r = 255 - (1 - t.x) * 127.5f * weight;
    const float g = 255 - (1 - t.y) * 127.5f * weight;
    float b = (1 - t.z) * 127.5f * weight;
    if (!(b >= ambient)) b = static_cast<float>(ambient);
    const int red = BlendChannel(TruncToInt(r), TruncToInt(VertexRed(&surface, v)), "Overlay");
    const int green = BlendChannel(TruncToInt(g), TruncToInt(VertexGreen(&surface, v)), "Overlay");
    const int blue = BlendChannel(TruncToInt(b), TruncToInt(VertexBlue(&surface, v)), "Overlay");
    VertexColor(&surface, v, static_cast<float>(red), static_cast<float>(green),
                static_cast<float>(blue), 1.0f);
}

}  // namespace

std::shared_ptr<TMesh> BakeVertexLight(Ref<TMesh> mesh, int shadows, float x, float y, float z,
                                       float range, int ambient, int red, int green, int blue,
                                       int size, int keep) {
    auto sphere = CreateSphere(2);
    ScaleEntity(sphere, static_cast<float>(size), static_cast<float>(size),
                static_cast<float>(size));
    EntityFX(sphere, 1);
    EntityColor(sphere, static_cast<float>(red), static_cast<float>(green),
                static_cast<float>(blue));
    // The sphere has to be in place before the bake, which reads the light's position from the
    // entity.
    PositionEntity(sphere, x, y, z);
    LightMeshVertices(mesh, sphere, range, ambient, shadows);
    if (keep != 0) return sphere;
    FreeEntity(sphere);
    return nullptr;
}

void LightMeshVertices(Ref<TMesh> mesh, Ref<TEntity> light, float range, int ambient, int shadows) {
    // Leaves before the pivot is created, so a null argument changes nothing in the scene.
    if (!mesh || !light) return;
    auto pivot = CreatePivot();
    const Float3 l{EntityX(light, 1), EntityY(light, 1), EntityZ(light, 1)};
    for (int i = 1; i <= CountSurfaces(mesh); ++i) {
        auto surface = GetSurface(mesh, i);
        for (int v = 0; v < surface->CountVertices(); ++v)
            LightVertex(*surface, v, mesh, *pivot, light, l, range, ambient, shadows);
    }
    // The pivot is a scene entity and would otherwise remain after the call.
    FreeEntity(pivot);
}
