#include "platform/kit/entity.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/texture.h"

TEntity& WorldRoot() {
    static TPivot root;
    return root;
}

TEntity* TEntity::Parent() const {
    return parent_ == &WorldRoot() ? nullptr : parent_;
}

Euler TEntity::LocalAngles() const {
    return angles_known_ ? angles_ : EulerOf(rotation_);
}

void TEntity::SetLocalRotation(const Mat3& rotation) {
    rotation_ = rotation;
    angles_known_ = false;
}

void TEntity::SetLocalAngles(double pitch, double yaw, double roll) {
    rotation_ = Mat3::Rotation(pitch, yaw, roll);
    angles_ = {pitch, yaw, roll};
    angles_known_ = true;
}

Affine TEntity::LocalTransform() const {
    return {rotation_ * Mat3::Scale(scale_), position_};
}

Affine TEntity::WorldTransform() const {
    Affine local = LocalTransform();
    return parent_ ? parent_->WorldTransform() * local : local;
}

Mat3 TEntity::WorldRotation() const {
    Mat3 rotation = rotation_;
    for (const TEntity* e = parent_; e; e = e->parent_)
        rotation = (e->rotation_ * Mat3::Scale(e->scale_)) * rotation;
    return rotation.WithoutScale();
}

void TEntity::SetParent(TEntity* parent, bool keepWorld) {
    if (freed_ || this == &WorldRoot()) return;
    TEntity* target = parent ? parent : &WorldRoot();
    if (target->freed_) return;
    for (const TEntity* e = target; e; e = e->parent_)
        if (e == this) return;  // no entity becomes its own ancestor
    Affine world = WorldTransform();
    std::shared_ptr<TEntity> self = shared_from_this();
    if (parent_) std::erase(parent_->children_, self);
    parent_ = target;
    target->children_.push_back(self);
    if (!keepWorld) return;
    Affine local = target->WorldTransform().Inverse() * world;
    Vec3 scale{local.linear.Column(0).Length(), local.linear.Column(1).Length(),
               local.linear.Column(2).Length()};
    position_ = local.translation;
    scale_ = scale;
    SetLocalRotation(local.linear.WithoutScale());
}

void TEntity::Free() {
    if (freed_ || this == &WorldRoot()) return;
    std::shared_ptr<TEntity> self = shared_from_this();  // alive until the end of this call
    while (!children_.empty()) children_.back()->Free();
    if (parent_) std::erase(parent_->children_, self);
    parent_ = nullptr;
    freed_ = true;
}

std::shared_ptr<TPivot> CreatePivot(Ref<TEntity> parent) {
    return AttachEntity(std::make_shared<TPivot>(), parent);
}

void FreeEntity(Ref<TEntity> entity) {
    if (entity) entity->Free();
}

void EntityParent(Ref<TEntity> entity, Ref<TEntity> parent, int global) {
    if (entity) entity->SetParent(parent.get(), global != 0);
}

std::shared_ptr<TEntity> GetParent(Ref<TEntity> entity) {
    TEntity* parent = entity ? entity->Parent() : nullptr;
    return parent ? parent->shared_from_this() : nullptr;
}

namespace {

// The parent's world transform, or identity for a root entity.
Affine ParentWorld(const TEntity& entity) {
    const TEntity* parent = entity.Parent();
    return parent ? parent->WorldTransform() : Affine{};
}

bool Changeable(Ref<TEntity> entity) {
    return entity && !entity->Freed();
}

}  // namespace

void PositionEntity(Ref<TEntity> entity, float x, float y, float z, int global) {
    if (!Changeable(entity)) return;
    Vec3 p{x, y, z};
    entity->SetLocalPosition(global ? ParentWorld(*entity).Inverse().Point(p) : p);
}

void MoveEntity(Ref<TEntity> entity, float x, float y, float z) {
    if (!Changeable(entity)) return;
    entity->SetLocalPosition(entity->LocalPosition() + entity->LocalRotation() * Vec3{x, y, z});
}

void TurnEntity(Ref<TEntity> entity, float pitch, float yaw, float roll, int global) {
    if (!Changeable(entity)) return;
    Mat3 turn = Mat3::Rotation(pitch, yaw, roll);
    if (!global) {
        entity->SetLocalRotation(entity->LocalRotation() * turn);
        return;
    }
    TEntity* parent = entity->Parent();
    Mat3 parentRotation = parent ? parent->WorldRotation() : Mat3{};
    entity->SetLocalRotation(parentRotation.Transposed() * turn * parentRotation *
                             entity->LocalRotation());
}

void RotateEntity(Ref<TEntity> entity, float pitch, float yaw, float roll, int global) {
    if (!Changeable(entity)) return;
    TEntity* parent = entity->Parent();
    if (!global || !parent || parent->WorldRotation().IsIdentity()) {
        entity->SetLocalAngles(pitch, yaw, roll);
        return;
    }
    entity->SetLocalRotation(parent->WorldRotation().Transposed() *
                             Mat3::Rotation(pitch, yaw, roll));
}

void ScaleEntity(Ref<TEntity> entity, float x, float y, float z, int global) {
    if (!Changeable(entity)) return;
    Vec3 scale{x, y, z};
    TEntity* parent = global ? entity->Parent() : nullptr;
    if (parent) {
        // Divided by the parent's world scale along each axis.
        Mat3 linear = parent->WorldTransform().linear;
        auto local = [&](double value, int axis) {
            double length = linear.Column(axis).Length();
            return length > 0 ? value / length : value;
        };
        scale = {local(x, 0), local(y, 1), local(z, 2)};
    }
    entity->SetLocalScale(scale);
}

void PointEntity(Ref<TEntity> entity, Ref<TEntity> target, float roll) {
    if (!Changeable(entity) || !target) return;
    Vec3 d = target->WorldTransform().translation - entity->WorldTransform().translation;
    float yaw = static_cast<float>(-RadiansToDegrees(std::atan2(d.x, d.z)));
    float pitch = static_cast<float>(-RadiansToDegrees(std::atan2(d.y, std::hypot(d.x, d.z))));
    RotateEntity(entity, pitch, yaw, roll, 1);
}

namespace {

Vec3 PositionOf(Ref<TEntity> entity, int global) {
    if (!entity) return {};
    return global ? entity->WorldTransform().translation : entity->LocalPosition();
}

Euler AnglesOf(Ref<TEntity> entity, int global) {
    if (!entity) return {};
    bool local = !global || !entity->Parent() || entity->Parent()->WorldRotation().IsIdentity();
    return local ? entity->LocalAngles() : EulerOf(entity->WorldRotation());
}

}  // namespace

float EntityX(Ref<TEntity> entity, int global) {
    return static_cast<float>(PositionOf(entity, global).x);
}
float EntityY(Ref<TEntity> entity, int global) {
    return static_cast<float>(PositionOf(entity, global).y);
}
float EntityZ(Ref<TEntity> entity, int global) {
    return static_cast<float>(PositionOf(entity, global).z);
}
float EntityPitch(Ref<TEntity> entity, int global) {
    return static_cast<float>(AnglesOf(entity, global).pitch);
}
float EntityYaw(Ref<TEntity> entity, int global) {
    return static_cast<float>(AnglesOf(entity, global).yaw);
}
float EntityRoll(Ref<TEntity> entity, int global) {
    return static_cast<float>(AnglesOf(entity, global).roll);
}

float EntityDistance(Ref<TEntity> a, Ref<TEntity> b) {
    if (!a || !b) return 0;
    return static_cast<float>((PositionOf(a, 1) - PositionOf(b, 1)).Length());
}

void ShowEntity(Ref<TEntity> entity) {
    if (Changeable(entity)) entity->SetHidden(false);
}

void HideEntity(Ref<TEntity> entity) {
    if (Changeable(entity)) entity->SetHidden(true);
}

void EntityFX(Ref<TEntity> entity, int fx) {
    if (entity) entity->fx = fx;
}

void EntityBlend(Ref<TEntity> entity, int blend) {
    if (entity) entity->blend = blend;
}

void EntityColor(Ref<TEntity> entity, float red, float green, float blue) {
    if (!entity) return;
    entity->red = red;
    entity->green = green;
    entity->blue = blue;
}

void EntityAlpha(Ref<TEntity> entity, float alpha) {
    if (entity) entity->alpha = alpha;
}

void EntityOrder(Ref<TEntity> entity, int order) {
    if (entity) entity->order = order;
}

void EntityTexture(Ref<TEntity> entity, std::shared_ptr<TTexture> tex, int frame, int layer) {
    if (!entity || layer < 0 || layer >= kTextureLayers) return;
    entity->textures[layer] = std::move(tex);
    entity->frames[layer] = frame;
}

void EntityPickMode(Ref<TEntity> entity, int mode) {
    if (entity) entity->pick_mode = mode;
}
