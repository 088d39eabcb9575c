// Direction-aligned quads: bookkeeping in the shared surface, cells, corners of each mode.
#include "scene/quad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/kit_test_support.h"

namespace {

// The fixture gives each test a fresh mesh with one surface and points quad_ at both, but adds no
// vertices. A test has to call Add before it moves, colours or reads corners.
class Quads : public FreshWorld {
  protected:
    void SetUp() override {
        FreshWorld::SetUp();
        mesh_ = CreateMesh();
        surf_ = CreateSurface(mesh_);
        quad_.mesh = mesh_;
        quad_.surf = surf_;
    }

    // Reads from surf_, not quad_.surf, so it holds only while the quad still lives in the
    // fixture's own surface.
    void ExpectCorner(int k, float x, float y, float z) const {
        EXPECT_NEAR(VertexX(surf_, quad_.v + k), x, 1e-4f) << "corner " << k;
        EXPECT_NEAR(VertexY(surf_, quad_.v + k), y, 1e-4f) << "corner " << k;
        EXPECT_NEAR(VertexZ(surf_, quad_.v + k), z, 1e-4f) << "corner " << k;
    }

    std::shared_ptr<TMesh> mesh_;
    std::shared_ptr<TSurface> surf_;
    TQuad quad_;
};

// The constructor's defaults of every field.
TEST(QuadDefaults, EveryFieldStartsAtItsDefault) {
    const TQuad q;
    using Four = std::array<int, 4>;
    EXPECT_EQ(q.id, 0);
    EXPECT_EQ((std::array{q.x, q.y, q.z, q.mx, q.my, q.mz}), (std::array<float, 6>{}));
    EXPECT_EQ((std::array{q.pitch, q.yaw, q.roll}), (std::array<float, 3>{}));
    EXPECT_EQ((std::array{q.row, q.col}), (std::array<int, 2>{}));
    EXPECT_EQ((std::array{q.Size, q.Scale, q.scalex, q.scaley, q.scaler}),
              (std::array<float, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(q.distance, 0.0f);
    for (const Four& rgb : {q.RGB, q.RGB1, q.RGB2, q.RGB3, q.RGB4})
        EXPECT_EQ(rgb, (Four{255, 255, 255, 255}));
    EXPECT_EQ((std::array{q.Alpha, q.Alpha1, q.Alpha2, q.Alpha3, q.Alpha4}),
              (std::array<float, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(q.v, 0);
    EXPECT_EQ(q.mesh, nullptr);
    EXPECT_EQ(q.surf, nullptr);
    EXPECT_EQ(q.rotation, 0.0f);
    EXPECT_EQ(q.Name, "");
    EXPECT_EQ(q.cat, "");
    EXPECT_EQ(q.check, 0);
    EXPECT_EQ((std::array{q.ani, q.anispeed}), (std::array<float, 2>{}));
    EXPECT_EQ(q.quadclass, 0);
    EXPECT_EQ(q.system, nullptr);
}

TEST_F(Quads, TenThousandFreshQuadsShareOneSurface) {
    for (int k = 0; k < 10000; ++k) {
        TQuad quad;
        quad.mesh = mesh_;
        quad.surf = surf_;
        quad.Add(0, 0);
        ASSERT_EQ(quad.v, 4 * k);
    }
    EXPECT_EQ(CountSurfaces(mesh_), 1);
    EXPECT_EQ(CountVertices(surf_), 40000);
    EXPECT_EQ(CountTriangles(surf_), 20000);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(TriangleVertex(surf_, 19998, k), 39996 + k);
    EXPECT_EQ(TriangleVertex(surf_, 19999, 0), 39996);
    EXPECT_EQ(TriangleVertex(surf_, 19999, 1), 39998);
    EXPECT_EQ(TriangleVertex(surf_, 19999, 2), 39999);
}

TEST_F(Quads, AQuadPastTheSurfaceLimitStartsANewSurface) {
    // The surface is still empty here, so the quad's own v triggers the switch, not the vertex
    // count. This is why the fresh quads of the test above can fill one surface with 40000
    // vertices. Add then repoints surf and restarts v at 0.
    quad_.v = 32765;
    quad_.Add(0, 0);
    EXPECT_EQ(CountSurfaces(mesh_), 2);
    EXPECT_EQ(quad_.surf, GetSurface(mesh_, 2));
    EXPECT_EQ(quad_.v, 0);
    EXPECT_EQ(CountVertices(surf_), 0);
}

TEST_F(Quads, AddPutsTheCellColourAndAlphaOnFourVerticesAtTheOrigin) {
    quad_.RGB = {510, 20, 30, 0};
    quad_.Alpha = 0.5f;
    quad_.Add(3, 2);
    ASSERT_EQ(CountVertices(surf_), 4);
    const float cells[4][2] = {{4, 2}, {4, 3}, {3, 3}, {3, 2}};
    for (int k = 0; k < 4; ++k) {
        ExpectCorner(k, 0, 0, 0);
        EXPECT_EQ(VertexU(surf_, k), cells[k][0]);
        EXPECT_EQ(VertexV(surf_, k), cells[k][1]);
        EXPECT_EQ(VertexRed(surf_, k), 510);
        EXPECT_EQ(VertexBlue(surf_, k), 30);
        EXPECT_EQ(VertexAlpha(surf_, k), 0.5f);
    }
    // UpdateAnimation takes the row first: the same cell again, then another.
    EXPECT_EQ(quad_.UpdateAnimation(2, 3), 0);
    EXPECT_EQ(VertexU(surf_, 0), 4);
    EXPECT_EQ(VertexV(surf_, 0), 2);
    quad_.UpdateAnimation(3, 2);
    EXPECT_EQ(VertexU(surf_, 0), 3);
    EXPECT_EQ(VertexV(surf_, 0), 3);
    EXPECT_EQ(VertexU(surf_, 2), 2);
    EXPECT_EQ(VertexV(surf_, 2), 4);
}

TEST_F(Quads, AlignToTargetLaysTheCornersOfEachMode) {
    struct Case {
        int mode;
        float corners[4][3];
    };
    const Case cases[] = {
        {1, {{1, 1, 100}, {1, -1, 100}, {-1, -1, 100}, {-1, 1, 100}}},
        {2, {{0, 1, 101}, {0, 1, 99}, {0, -1, 99}, {0, -1, 101}}},
        {3, {{1, 0, 101}, {-1, 0, 101}, {-1, 0, 99}, {1, 0, 99}}},
    };
    // One Add serves all three modes, since AlignToTarget moves the same four vertices each time.
    // The target lies straight along +z, so the pivot needs no pitch or yaw and the corners can be
    // read off the axes.
    quad_.Add(0, 0);
    for (const Case& c : cases) {
        quad_.AlignToTarget(0, 0, 100, 0, c.mode);
        for (int k = 0; k < 4; ++k)
            ExpectCorner(k, c.corners[k][0], c.corners[k][1], c.corners[k][2]);
        EXPECT_NEAR(EntityPitch(TQuad::QuadPivot), 0, 1e-4f);
        EXPECT_NEAR(EntityYaw(TQuad::QuadPivot), 0, 1e-4f);
    }
}

// The quad of mode 1 lies across the direction, centred on the target, with the roll given.
TEST_F(Quads, FaceOnQuadsLieAcrossTheirDirection) {
    quad_.scalex = 2;
    quad_.scaley = 3;
    quad_.Add(0, 0);
    const float targets[][3] = {{10, 20, -30}, {-5, -40, 2}, {0, -7, 0}, {0.5f, 0, -9}};
    for (const auto& t : targets) {
        for (float roll : {0.0f, 30.0f}) {
            quad_.AlignToTarget(t[0], t[1], t[2], roll, 1);
            const Vec3 target{t[0], t[1], t[2]};
            const Vec3 dir = target.Normalized();
            Vec3 centre;
            for (int k = 0; k < 4; ++k) {
                const Vec3 p{VertexX(surf_, k), VertexY(surf_, k), VertexZ(surf_, k)};
                EXPECT_NEAR((p - target).Dot(dir), 0, 1e-3) << k;
                centre = centre + p * 0.25;
            }
            EXPECT_NEAR((centre - target).Length(), 0, 1e-3);
            // Corner 0 - corner 3 runs along -2A: the pivot's +x axis, twice scalex.
            const Vec3 c0{VertexX(surf_, 0), VertexY(surf_, 0), VertexZ(surf_, 0)};
            const Vec3 c3{VertexX(surf_, 3), VertexY(surf_, 3), VertexZ(surf_, 3)};
            // The scales differ, so swapping them would show here: 2 x scalex is 4, while 2 x
            // scaley would be 6.
            EXPECT_NEAR((c0 - c3).Length(), 4, 1e-3);
            // Straight below the origin too, the roll is the roll given (modulo 360).
            if (t[0] == 0 && t[2] == 0) {
                // fmod keeps the sign of its first argument, so 720 is added to make it positive.
                // A tiny negative rounding error then lands just below 360, which is why both ends
                // of the range pass.
                const double rolled = std::fmod(EntityRoll(TQuad::QuadPivot) - roll + 720, 360);
                EXPECT_TRUE(rolled < 1e-3 || rolled > 360 - 1e-3) << rolled;
            }
        }
    }
}

TEST_F(Quads, ATargetAtTheOriginLeavesPitchAndYawAtZero) {
    quad_.Add(0, 0);
    // The zero vector has no direction to turn to, so the angles must come out as exactly 0, not
    // as NaN.
    quad_.AlignToTarget(0, 0, 0, 0, 1);
    EXPECT_EQ(EntityPitch(TQuad::QuadPivot), 0);
    EXPECT_EQ(EntityYaw(TQuad::QuadPivot), 0);
}

TEST_F(Quads, HideMovesTheCornersFarAway) {
    quad_.Add(0, 0);
    EXPECT_EQ(quad_.Hide(), 0);
    for (int k = 0; k < 4; ++k) ExpectCorner(k, 4294967296.0f, 4294967296.0f, 4294967296.0f);
    EXPECT_EQ(quad_.distance, 4294967296.0f);
}

// Every corner's red, green and blue.
std::array<float, 12> CornerColours(const std::shared_ptr<TSurface>& surf, int v) {
    std::array<float, 12> c{};
    for (int k = 0; k < 4; ++k) {
        c[3 * k] = VertexRed(surf, v + k);
        c[3 * k + 1] = VertexGreen(surf, v + k);
        c[3 * k + 2] = VertexBlue(surf, v + k);
    }
    return c;
}

constexpr std::array<float, 12> kTenTwentyThirty = {10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30};

TEST_F(Quads, ColourMethods) {
    quad_.RGB = {10, 20, 30, 255};  // element 3 is not read
    quad_.Alpha = 0.5f;
    quad_.Alpha1 = 0.1f;
    quad_.Alpha4 = 0.4f;
    EXPECT_EQ(quad_.Add(0, 0), 0);
    EXPECT_EQ(CornerColours(surf_, quad_.v), kTenTwentyThirty);
    quad_.RGB = {40, 50, 60, 255};
    EXPECT_EQ(quad_.UpdateAlpha(0.5f), 0);
    EXPECT_EQ(VertexBlue(surf_, 3), 60);
    EXPECT_FLOAT_EQ(VertexAlpha(surf_, 0), 0.05f);
    EXPECT_FLOAT_EQ(VertexAlpha(surf_, 1), 0.5f);
    EXPECT_FLOAT_EQ(VertexAlpha(surf_, 3), 0.2f);
    quad_.RGB = {10, 20, 30, 255};
    EXPECT_EQ(quad_.UpdateAllAlpha(0.25f), 0);
    EXPECT_EQ(CornerColours(surf_, quad_.v), kTenTwentyThirty);
    EXPECT_EQ(VertexAlpha(surf_, 2), 0.25f);
    EXPECT_EQ(quad_.UpdateVertexColors(1, 2, 3, 0.5f), 0);
    EXPECT_EQ(VertexGreen(surf_, 1), 2);
    EXPECT_EQ(VertexBlue(surf_, 1), 3);
    EXPECT_EQ(VertexAlpha(surf_, 1), 0.25f);
    EXPECT_EQ(quad_.RGB[1], 20);
    // Laying the quad out colours it again.
    quad_.RGB = {10, 20, 30, 255};
    quad_.Alpha = 0.75f;
    EXPECT_EQ(quad_.AlignToTarget(0, 0, 100, 0, 1), 0);
    EXPECT_EQ(CornerColours(surf_, quad_.v), kTenTwentyThirty);
    EXPECT_EQ(VertexAlpha(surf_, 3), 0.75f);
    quad_.UpdateVertexColors(1, 2, 3, 1.0f);
    EXPECT_EQ(quad_.Update(CreatePivot()), 0);
    EXPECT_EQ(CornerColours(surf_, quad_.v), kTenTwentyThirty);
    EXPECT_EQ(VertexAlpha(surf_, 0), 0.75f);
}

TEST_F(Quads, UpdateFacesAnEntityAndUpdateScaleUsesTheQuadsAngles) {
    quad_.x = 1;
    quad_.y = 2;
    quad_.z = 3;
    quad_.scalex = 2;
    quad_.Add(0, 0);
    auto camera = CreatePivot();
    RotateEntity(camera, 0, 90, 0);  // its +x axis points along world +z
    quad_.Update(camera);
    ExpectCorner(0, 1, 1, 1);
    ExpectCorner(2, 1, 3, 5);
    quad_.yaw = 90;
    EXPECT_EQ(quad_.UpdateScale(), 0);
    ExpectCorner(0, 1, 1, 1);
    ExpectCorner(2, 1, 3, 5);
    EXPECT_EQ(quad_.UpdateDistance(camera), 0);
    EXPECT_FLOAT_EQ(quad_.distance, std::sqrt(14.0f));
}

}  // namespace
