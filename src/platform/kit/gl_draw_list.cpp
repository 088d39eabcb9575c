// Looks and the draw list: what an entity and a surface brush make together, and the
// surfaces and sprites of the visible entities in the order they are drawn.
#include "platform/kit/gl_backend.h"

#include <algorithm>

#include "platform/kit/camera.h"
#include "platform/kit/light.h"
#include "platform/kit/mesh.h"
#include "platform/kit/sprite.h"
#include "platform/kit/texture.h"

namespace gl_backend {
namespace {

Look LookOf(const TEntity& entity, const TBrush& brush) {
    Look look;
    look.colour[0] = Clamp01(entity.red / 255 * (brush.red / 255));
    look.colour[1] = Clamp01(entity.green / 255 * (brush.green / 255));
    look.colour[2] = Clamp01(entity.blue / 255 * (brush.blue / 255));
    look.colour[3] = Clamp01(entity.alpha * brush.alpha);
    look.fx = entity.fx | brush.fx;
    look.blend = entity.blend > 0 ? entity.blend : (brush.blend > 0 ? brush.blend : 1);
    bool alphaTexture = false;
    for (int i = 0; i < kTextureLayers; ++i) {
        Layer& layer = look.layers[i];
        if (entity.textures[i])
            layer = {entity.textures[i].get(), entity.frames[i]};
        else if (brush.tex[i])
            layer = {brush.tex[i].get(), brush.tex_frame};
        if (!layer.tex) continue;
        alphaTexture |= (layer.tex->flags & 2) != 0;
        look.masked |= (layer.tex->flags & 4) != 0;
    }
    look.blended = look.blend == 2 || look.blend == 3 || look.colour[3] < 1 ||
                   (look.fx & 32) != 0 || alphaTexture;
    return look;
}

// The quad every sprite is drawn with: -1..1, its front towards -z.
TSurface& SpriteQuad() {
    static TSurface quad;
    if (quad.CountVertices() == 0) {
        quad.AddVertex(-1, 1, 0, 0, 0);
        quad.AddVertex(1, 1, 0, 1, 0);
        quad.AddVertex(1, -1, 0, 1, 1);
        quad.AddVertex(-1, -1, 0, 0, 1);
        for (int i = 0; i < 4; ++i) quad.SetNormal(i, 0, 0, -1);
        quad.AddTriangle(0, 1, 2);
        quad.AddTriangle(0, 2, 3);
    }
    return quad;
}

Affine SpriteWorld(const TSprite& sprite, const Affine& world, const TCamera& camera) {
    Mat3 spin = Mat3::Rotation(0, 0, sprite.angle);
    if (sprite.view_mode != 1)
        return world * Affine{spin * Mat3::Scale({sprite.scale_x, sprite.scale_y, 1}), {}};
    Vec3 scale{sprite.scale_x * world.linear.Column(0).Length(),
               sprite.scale_y * world.linear.Column(1).Length(), 1};
    return {camera.WorldRotation() * spin * Mat3::Scale(scale), world.translation};
}

}  // namespace

void Collect(TEntity& entity, const Affine& parentWorld, Scene& scene) {
    if (entity.Hidden()) return;
    Affine world = parentWorld * entity.LocalTransform();
    if (auto* camera = dynamic_cast<TCamera*>(&entity))
        scene.cameras.push_back(camera);
    else if (auto* light = dynamic_cast<TLight*>(&entity))
        scene.lights.push_back(light);
    else if (dynamic_cast<TMesh*>(&entity) || dynamic_cast<TSprite*>(&entity))
        scene.drawables.emplace_back(&entity, world);
    for (const auto& child : entity.Children()) Collect(*child, world, scene);
}

std::vector<DrawItem> DrawList(const Scene& scene, const TCamera& camera) {
    std::vector<DrawItem> items;
    static const TBrush kNoBrush;
    for (const auto& [entity, world] : scene.drawables) {
        if (auto* sprite = dynamic_cast<TSprite*>(entity)) {
            items.push_back({entity, &SpriteQuad(), SpriteWorld(*sprite, world, camera),
                             LookOf(*entity, kNoBrush)});
            continue;
        }
        for (const auto& surface : static_cast<TMesh*>(entity)->surfaces)
            if (surface->CountTriangles() > 0 && surface->TrianglesValid())
                items.push_back({entity, surface.get(), world, LookOf(*entity, surface->brush)});
    }
    // Orders from the highest down (>= 1, then 0, then -1, -2, ...); in order 0 the opaque
    // surfaces first, so that blended ones are tested against all of them.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.entity->order != b.entity->order) return a.entity->order > b.entity->order;
        return a.entity->order == 0 && !a.look.blended && b.look.blended;
    });
    return items;
}

}  // namespace gl_backend
