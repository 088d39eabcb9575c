// Entities of the 3D kit: the scene graph with positions, rotations, scales and looks.
//
//   auto pivot = CreatePivot();                  // a child of the world root
//   auto child = CreatePivot(pivot);
//   PositionEntity(child, 0, 0, 10);             // relative to the parent
//   RotateEntity(pivot, 0, 90, 0);               // pitch, yaw, roll in degrees
//   float x = EntityX(child, 1);                 // world x: -10
//   HideEntity(pivot);                           // hides the child too
//
// Coordinates are left-handed (+x right, +y up, +z forward); a rotation applies roll about z,
// then pitch about x, then yaw about y (geometry.h). A local pose is relative to the parent, a
// global one to the world. The world holds every entity until FreeEntity, which also frees the
// entity's children; a freed entity is out of the scene and no kit call changes it any more.
// Nothing here needs a GL context.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/kit/brush.h"
#include "platform/kit/geometry.h"
#include "platform/kit/ref.h"

class TTexture;

class TEntity : public std::enable_shared_from_this<TEntity> {
  public:
    TEntity() = default;
    TEntity(const TEntity&) = delete;
    TEntity& operator=(const TEntity&) = delete;
    virtual ~TEntity() = default;

    // nullptr for a child of the world root, and for a freed entity.
    TEntity* Parent() const;
    const std::vector<std::shared_ptr<TEntity>>& Children() const { return children_; }
    bool Hidden() const { return hidden_; }
    bool Freed() const { return freed_; }

    const Vec3& LocalPosition() const { return position_; }
    const Mat3& LocalRotation() const { return rotation_; }
    const Vec3& LocalScale() const { return scale_; }
    Euler LocalAngles() const;
    // Parent space <- local space, and world <- local space.
    Affine LocalTransform() const;
    Affine WorldTransform() const;
    // The rotation from local axes to world axes, without scale.
    Mat3 WorldRotation() const;

    void SetLocalPosition(const Vec3& position) { position_ = position; }
    void SetLocalRotation(const Mat3& rotation);
    void SetLocalAngles(double pitch, double yaw, double roll);
    void SetLocalScale(const Vec3& scale) { scale_ = scale; }
    void SetHidden(bool hidden) { hidden_ = hidden; }

    // Changes the parent (nullptr: the world root); keepWorld keeps the world pose.
    void SetParent(TEntity* parent, bool keepWorld);
    // Detaches the entity and its subtree from the scene.
    void Free();

    // The look: combined with a surface's brush when drawn.
    float red = 255, green = 255, blue = 255;
    float alpha = 1;
    int fx = 0;
    int blend = 0;  // 0: the surface brush's, or alpha blending
    int order = 0;
    int pick_mode = 0;  // 0 not pickable, otherwise picked by its triangles
    std::array<std::shared_ptr<TTexture>, kTextureLayers> textures;
    std::array<int, kTextureLayers> frames{};

  private:
    TEntity* parent_ = nullptr;  // the world root for a root entity
    std::vector<std::shared_ptr<TEntity>> children_;
    Vec3 position_;
    Mat3 rotation_;
    Euler angles_;
    bool angles_known_ = true;  // angles_ holds the angles the rotation was set from
    Vec3 scale_{1, 1, 1};
    bool hidden_ = false;
    bool freed_ = false;
};

class TPivot : public TEntity {};

// The root of the scene graph: the parent of every entity made without one.
TEntity& WorldRoot();

// Attaches a new entity under parent (the world root for nullptr) and returns it.
template <class T>
std::shared_ptr<T> AttachEntity(std::shared_ptr<T> entity, Ref<TEntity> parent) {
    entity->SetParent(parent.get(), false);
    return entity;
}

std::shared_ptr<TPivot> CreatePivot(Ref<TEntity> parent = nullptr);
void FreeEntity(Ref<TEntity> entity);
// global != 0 keeps the entity's world pose, 0 keeps its local values.
void EntityParent(Ref<TEntity> entity, Ref<TEntity> parent, int global = 1);
// nullptr for a child of the world root.
std::shared_ptr<TEntity> GetParent(Ref<TEntity> entity);

void PositionEntity(Ref<TEntity> entity, float x, float y, float z, int global = 0);
// Along the entity's own axes, by its rotation (not its scale).
void MoveEntity(Ref<TEntity> entity, float x, float y, float z);
// About the entity's own axes, or the world's when global != 0.
void TurnEntity(Ref<TEntity> entity, float pitch, float yaw, float roll, int global = 0);
void RotateEntity(Ref<TEntity> entity, float pitch, float yaw, float roll, int global = 0);
void ScaleEntity(Ref<TEntity> entity, float x, float y, float z, int global = 0);
// Turns the entity's +z axis towards the target's world position, with the given roll.
void PointEntity(Ref<TEntity> entity, Ref<TEntity> target, float roll = 0);

float EntityX(Ref<TEntity> entity, int global = 0);
float EntityY(Ref<TEntity> entity, int global = 0);
float EntityZ(Ref<TEntity> entity, int global = 0);
float EntityPitch(Ref<TEntity> entity, int global = 0);
float EntityYaw(Ref<TEntity> entity, int global = 0);
float EntityRoll(Ref<TEntity> entity, int global = 0);
// Between the two world positions.
float EntityDistance(Ref<TEntity> a, Ref<TEntity> b);

void ShowEntity(Ref<TEntity> entity);
void HideEntity(Ref<TEntity> entity);

// FX bits: 1 full-bright, 2 vertex colours, 4 flat shading, 8 no fog, 16 no back-face culling,
// 32 forced alpha blending. Blends: 1 alpha, 2 multiply, 3 additive.
void EntityFX(Ref<TEntity> entity, int fx);
void EntityBlend(Ref<TEntity> entity, int blend);
// 0..255, kept as given (clamped when drawn).
void EntityColor(Ref<TEntity> entity, float red, float green, float blue);
// 0..1, kept as given (clamped when drawn).
void EntityAlpha(Ref<TEntity> entity, float alpha);
// Orders >= 1 are drawn first, highest first, then 0, then -1, -2, ...; non-zero orders
// without depth test.
void EntityOrder(Ref<TEntity> entity, int order);
void EntityTexture(Ref<TEntity> entity, std::shared_ptr<TTexture> tex, int frame = 0,
                   int layer = 0);
void EntityPickMode(Ref<TEntity> entity, int mode);
