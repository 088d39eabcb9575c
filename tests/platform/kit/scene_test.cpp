// Transforms, the scene graph, picking, projection and textures: all without GL.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/kit/kit.h"
#include "platform/kit/kit_test_support.h"

namespace {

using KitScene = FreshWorld;

// Reads the kit's shared result of the latest TForm call, so it must be called before the next
// one.
Vec3 Formed() {
    return {TFormedX(), TFormedY(), TFormedZ()};
}
Vec3 WorldOf(Ref<TEntity> e) {
    return {EntityX(e, 1), EntityY(e, 1), EntityZ(e, 1)};
}

void ExpectNear(const Vec3& a, const Vec3& b, double tolerance = 1e-3) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(KitScene, ChildrenFollowTheirParent) {
    auto parent = CreatePivot();
    auto child = CreatePivot(parent);
    PositionEntity(child, 0, 0, 10);
    RotateEntity(parent, 0, 90, 0);
    ScaleEntity(parent, 2, 2, 2);
    PositionEntity(parent, 1, 0, 0);
    // The child's 10 units are scaled to 20, turned from +z to -x by the yaw, then shifted by the
    // parent's 1: -20 + 1 = -19. The parent changed after the child was placed, so the child's
    // world position must follow later changes too.
    ExpectNear(WorldOf(child), {-19, 0, 0});
    // The local position stays as set, whatever the parent does.
    EXPECT_FLOAT_EQ(EntityZ(child), 10);
    PositionEntity(child, 5, 5, 5, 1);  // a global position goes through the parent
    ExpectNear(WorldOf(child), {5, 5, 5});
    EXPECT_NEAR(EntityDistance(parent, child), std::sqrt(16.0 + 25 + 25), 1e-4);
    // The parent starts at x = 1 and ends at 0: its scale of 2 does not stretch the step.
    MoveEntity(parent, 0, 0, 1);  // along its own +z, which points along world -x
    ExpectNear(WorldOf(parent), {0, 0, 0});
}

TEST_F(KitScene, EntityParentKeepsTheWorldPoseOrTheLocalOne) {
    auto a = CreatePivot();
    auto b = CreatePivot();
    PositionEntity(a, 10, 0, 0);
    RotateEntity(a, 0, 45, 0);
    PositionEntity(b, 1, 2, 3);
    // With 1 the local pose is recomputed so that the world pose stays, even though a is moved and
    // yawed by 45. With 0, as below, the local values are kept and the world pose may jump.
    EntityParent(b, a, 1);
    ExpectNear(WorldOf(b), {1, 2, 3});
    EXPECT_NEAR(EntityYaw(b, 1), 0, 1e-3);
    EXPECT_EQ(GetParent(b), a);
    EntityParent(b, nullptr, 0);
    EXPECT_EQ(GetParent(b), nullptr);
    // An entity without a parent still counts among the world root's children, but its parent
    // reads as null, not as the root.
    EXPECT_EQ(b->Parent(), nullptr);
    EntityParent(a, b, 1);
    // A cycle would leave no root to reach when walking up the parents. The refused call leaves b
    // without a parent.
    EntityParent(b, a, 1);  // would be its own ancestor: refused
    EXPECT_EQ(GetParent(b), nullptr);
}

TEST_F(KitScene, FreeEntityTakesTheSubtreeOutOfTheWorld) {
    auto parent = CreatePivot();
    auto child = CreateMesh(parent);
    // Only top-level entities count here; the mesh belongs to the pivot.
    EXPECT_EQ(WorldRoot().Children().size(), 1u);
    FreeEntity(parent);
    EXPECT_TRUE(WorldRoot().Children().empty());
    // The local handle keeps the object alive after it has left the world, so it can still be
    // asked whether it was freed.
    EXPECT_TRUE(child->Freed());
    PositionEntity(child, 1, 1, 1);  // a freed entity no longer changes
    EXPECT_EQ(EntityX(child), 0);
    // Freeing twice, or freeing null, must do nothing.
    FreeEntity(parent);
    FreeEntity(nullptr);
}

// Sends random points and vectors from one space to another and back, where they must arrive
// unchanged. The scales stay between 0.5 and 3, away from 0, because a zero scale could not be
// undone. One pivot hangs under another, so its transform combines two poses.
TEST_F(KitScene, TFormRoundTrips) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> value(-10, 10), scale(0.5f, 3);
    auto a = CreatePivot();
    auto a2 = CreatePivot(a);
    auto b = CreatePivot();
    for (auto e : {a, a2, b}) {
        PositionEntity(e, value(random), value(random), value(random));
        RotateEntity(e, value(random) * 9, value(random) * 18, value(random) * 18);
        ScaleEntity(e, scale(random), scale(random), scale(random));
    }
    for (int i = 0; i < 20; ++i) {
        Vec3 p{value(random), value(random), value(random)};
        TFormPoint(float(p.x), float(p.y), float(p.z), a2, b);
        Vec3 q = Formed();
        TFormPoint(float(q.x), float(q.y), float(q.z), b, a2);
        ExpectNear(Formed(), p);
        TFormVector(float(p.x), float(p.y), float(p.z), a2, nullptr);
        Vec3 v = Formed();
        TFormVector(float(v.x), float(v.y), float(v.z), nullptr, a2);
        ExpectNear(Formed(), p);
    }
    // An entity's own origin, taken to the world, is its world position.
    TFormPoint(0, 0, 0, a2, nullptr);
    ExpectNear(Formed(), WorldOf(a2));
    TFormVector(1, 2, 3, a, a);
    ExpectNear(Formed(), {1, 2, 3});
    // The length of (3, 0, 4) is 5, hence (0.6, 0, 0.8).
    TFormNormal(3, 0, 4, nullptr, nullptr);  // with no entities it only normalises
    ExpectNear(Formed(), {0.6, 0, 0.8});
    // A zero vector has no direction, so it stays zero instead of being divided by its length.
    TFormNormal(0, 0, 0, a, b);
    ExpectNear(Formed(), {0, 0, 0});
}

TEST_F(KitScene, LinePickHitsTheNearestPickableTriangle) {
    auto near = CreateMesh();
    auto s = CreateSurface(near);
    AddVertex(s, -1, -1, 0);
    AddVertex(s, -1, 1, 0);
    AddVertex(s, 1, 1, 0);
    AddVertex(s, 1, -1, 0);
    AddTriangle(s, 0, 1, 2);
    AddTriangle(s, 0, 2, 3);
    PositionEntity(near, 0, 0, 5);
    ScaleEntity(near, 2, 2, 2);

    EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 100), nullptr);  // not pickable yet
    EntityPickMode(near, 2);
    auto far = CreateMesh();
    AddVertex(CreateSurface(far), 0, 0, 0);  // a mesh without triangles is never hit
    EntityPickMode(far, 2);

    // The first three arguments are the start, the last three the way to go, whose length limits
    // the reach. The scale of 2 widens the square to 2 units each way, so x = 1.5 hits although it
    // lies outside the unscaled vertices.
    EXPECT_EQ(LinePick(1.5f, 0.5f, 0, 0, 0, 100), near);
    ExpectNear({PickedX(), PickedY(), PickedZ()}, {1.5, 0.5, 5});
    EXPECT_EQ(LinePick(1.5f, 0.5f, 10, 0, 0, -100), near);  // from behind too
    EXPECT_EQ(LinePick(2.5f, 0, 0, 0, 0, 100), nullptr);    // beside it
    // A miss also clears the picked point, so the earlier hit's position does not linger.
    ExpectNear({PickedX(), PickedY(), PickedZ()}, {0, 0, 0});
    // This line ends at z = 4, one unit before the square at z = 5.
    EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 4), nullptr);  // stops short
    HideEntity(near);
    EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 100), nullptr);
}

// With zoom 1, x = 400 + 400 * px / pz and y = 225 - 400 * py / pz, so half the width scales both
// directions. For (100, 50, 400) that is 400 + 100 = 500 and 225 - 50 = 175. Points outside the
// viewport are not clipped: y = 625 lies below its 450 rows.
TEST_F(KitScene, CameraProjectGivesPixelsFromTheViewportsTopLeft) {
    auto camera = CreateCamera();
    CameraViewport(camera, 0, 0, 800, 450);
    const struct {
        Vec3 point;
        float x, y;
    } cases[] = {
        {{0, 0, 10}, 400, 225},
        {{100, 50, 400}, 500, 175},  // one unit is one pixel at depth width / 2
        {{-10, -10, 10}, 0, 625},    // zoom 1: 45 degrees to each side
    };
    for (const auto& c : cases) {
        CameraProject(camera, float(c.point.x), float(c.point.y), float(c.point.z));
        EXPECT_NEAR(ProjectedX(), c.x, 1e-3);
        EXPECT_NEAR(ProjectedY(), c.y, 1e-3);
    }
    CameraZoom(camera, 2);
    CameraProject(camera, 100, 0, 400);
    // Zoom doubles the offset from the centre: 400 + 2 * 100.
    EXPECT_NEAR(ProjectedX(), 600, 1e-3);
    CameraProject(camera, 0, 0, -5);  // behind the camera
    // A point behind the camera has no pixel and gives 0, 0, which a caller cannot tell from a
    // real hit on the top left corner.
    EXPECT_EQ(ProjectedX(), 0);
    EXPECT_EQ(ProjectedY(), 0);
    // A turned, moved camera projects the point in front of it to the centre.
    CameraZoom(camera, 1);
    PositionEntity(camera, -250, 125, 250);
    auto target = CreatePivot();
    PositionEntity(target, 10, 20, 30);
    PointEntity(camera, target);
    CameraProject(camera, 10, 20, 30);
    EXPECT_NEAR(ProjectedX(), 400, 1e-2);
    EXPECT_NEAR(ProjectedY(), 225, 1e-2);
}

TEST_F(KitScene, HiddenAndLookSettingsAreKeptAsGiven) {
    auto e = CreateMesh();
    HideEntity(e);
    EXPECT_TRUE(e->Hidden());
    ShowEntity(e);
    EXPECT_FALSE(e->Hidden());
    // Out-of-range values are stored as they come; the limits to 0..255 and 0..1 apply when
    // drawing.
    EntityColor(e, 510, 20, 30);
    EntityAlpha(e, -0.25f);
    EntityFX(e, 43);
    EntityBlend(e, 3);
    EntityOrder(e, -2);
    EXPECT_EQ(e->red, 510);
    EXPECT_EQ(e->alpha, -0.25f);
    EXPECT_EQ(e->fx, 43);
    EXPECT_EQ(e->order, -2);
}

TEST_F(KitScene, TextureTransformAndFields) {
    auto tex = CreateTexture(32, 16, 9, 2);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 32);
    EXPECT_EQ(tex->no_frames, 2);
    EXPECT_EQ(tex->blend, 2);
    // Stops the test here if the count is wrong, because the next line indexes the second frame.
    ASSERT_EQ(tex->frame_pixmaps.size(), 2u);
    EXPECT_EQ(tex->frame_pixmaps[1]->Width(), 32);
    ScaleTexture(tex, 0.125f, 0.5f);
    EXPECT_FLOAT_EQ(tex->u_scale, 8);  // 1/u: eight repeats per unit
    EXPECT_FLOAT_EQ(tex->v_scale, 2);
    PositionTexture(tex, 0.25f, -1);
    // The offset is stored negated, so a positive position lowers the texture coordinates and the
    // image moves the other way.
    EXPECT_FLOAT_EQ(tex->u_pos, -0.25f);
    EXPECT_FLOAT_EQ(tex->v_pos, 1);
    RotateTexture(tex, 30);
    TextureBlend(tex, 5);
    EXPECT_EQ(tex->angle, 30);
    EXPECT_EQ(tex->blend, 5);
    EXPECT_EQ(CreateTexture(0, 4), nullptr);
    EXPECT_EQ(LoadTexture("no/such/file.png"), nullptr);
}

TEST_F(KitScene, TexturesFromPixmapsGetTheAlphaTheirFlagsAskFor) {
    auto rgb = TPixmap::Create(2, 1, PF_RGB888);
    rgb->WritePixel(0, 0, 0xFF3060F0);
    rgb->WritePixel(1, 0, 0xFF000000);
    auto plain = TextureFromPixmap(*rgb, 1, "plain");
    auto alpha = TextureFromPixmap(*rgb, 2, "alpha");
    auto masked = TextureFromPixmap(*rgb, 4, "masked");
    EXPECT_EQ(plain->pixmap->ReadPixel(0, 0), int(0xFF3060F0));
    // A source without alpha gets the mean of its channels: (48 + 96 + 240) / 3 = 128. The mask
    // with 255 is needed because shifting a negative int right fills in sign bits.
    EXPECT_EQ(alpha->pixmap->ReadPixel(0, 0) >> 24 & 255, (0x30 + 0x60 + 0xF0) / 3);
    // Only black becomes transparent under flag 4; the coloured texel stays opaque.
    EXPECT_EQ(masked->pixmap->ReadPixel(1, 0) >> 24 & 255, 0);
    EXPECT_EQ(masked->pixmap->ReadPixel(0, 0) >> 24 & 255, 255);
    EXPECT_EQ(rgb->Format(), PF_RGB888);  // the caller's pixmap is not changed

    auto rgba = TPixmap::Create(1, 1, PF_RGBA8888);
    rgba->WritePixel(0, 0, 0x40FFFFFF);
    // A pixmap that brings its own alpha keeps it: the mean of this white texel would have been
    // 255, not 0x40.
    EXPECT_EQ(TextureFromPixmap(*rgba, 2, "own")->pixmap->ReadPixel(0, 0) >> 24 & 255, 0x40);
}

TEST_F(KitScene, TextureListAndFilters) {
    // The filter adds its flags to textures whose name contains the text, so 1 becomes 1 + 16 + 32
    // for both loads below.
    TextureFilter("_glow", 16 + 32);
    auto rgba = TPixmap::Create(1, 1, PF_RGBA8888);
    auto a = TextureFromPixmap(*rgba, 1, "star_glow.png");
    auto b = TextureFromPixmap(*rgba, 1, "star_glow.png");
    EXPECT_EQ(a->flags, 1 + 16 + 32);
    EXPECT_NE(a, b);  // each load is a texture of its own
    EXPECT_EQ(TextureList.size(), 2u);
    // Looks up an equal texture by its settings, not by identity, so b finds a, which was listed
    // first.
    EXPECT_EQ(b->TexInList(), a);  // the first equal one
    ScaleTexture(a, 2, 2);
    // The changed scale makes a differ from b, and b now finds itself.
    EXPECT_EQ(b->TexInList(), b);
    FreeTexture(a);
    EXPECT_EQ(TextureList.size(), 1u);
    // With a off the list, only b is left, and its scale differs, so nothing matches.
    EXPECT_EQ(a->TexInList(), nullptr);
}

TEST_F(KitScene, SpritesAndLightsAreEntities) {
    auto camera = CreateCamera();
    auto sprite = CreateSprite(camera);
    ScaleSprite(sprite, 2, 1);
    RotateSprite(sprite, 45);
    SpriteViewMode(sprite, 2);
    EXPECT_EQ(sprite->scale_x, 2);
    EXPECT_EQ(sprite->view_mode, 2);
    EXPECT_EQ(GetParent(sprite), camera);
    auto light = CreateLight(2);
    EXPECT_EQ(light->type, 2);
    EXPECT_EQ(LoadSprite("no/such/file.png"), nullptr);
}

}  // namespace
