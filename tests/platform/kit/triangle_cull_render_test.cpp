// The triangle cull under a real GL context: every frame is the same, pixel for pixel, with the
// cull and without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "platform/kit/gl_test_context.h"
#include "platform/kit/kit.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

// A star much like the viewer's: an opaque sphere, its surface strewn with small two-sided
// additive quads turned every way; around it specks smaller than a pixel, and a field of
// one-sided squares of which half face away.
class CulledRender : public KitGLTest<kWidth, kHeight> {
  protected:
    static void TearDownTestSuite() {
        CullHiddenTriangles(1);
        RenderShortcuts(1);
        KitGLTest::TearDownTestSuite();
    }
    void SetUp() override {
        KitGLTest::SetUp();
        if (HasFatalFailure()) return;
        star_ = CreatePivot();
        auto body = CreateSphere(24, star_);
        // The sphere must hide the far side's flares, or the cull behind it goes untested.
        const auto sphere = GetSurface(body, 1);
        const SurfaceGeometry part{sphere->Positions(), sphere->Indices()};
        ASSERT_TRUE(InscribedBall(std::span(&part, 1)));
        EntityColor(body, 200, 120, 40);
        EntityFX(body, 1);
        AddFlares(*CreateSurface(flares_ = CreateMesh(star_)));
        EntityFX(flares_, 1 + 2 + 16 + 32);
        EntityBlend(flares_, 3);
        AddSpecksAndSquares();
    }
    void TearDown() override {
        CullHiddenTriangles(1);
        RenderShortcuts(1);
        KitGLTest::TearDown();
    }

    void AddFlares(TSurface& s) {
        std::uniform_real_distribution<float> unit(-1, 1), size(0.02f, 0.3f), colour(0, 255);
        for (int i = 0; i < 800; ++i) {
            Vec3 p{unit(random_), unit(random_), unit(random_)};
            if (p.Length() < 0.1) continue;
            p = p.Normalized() * 1.001;
            // Two edges across the surface, turned by a random angle.
            const Vec3 a = p.Cross(Vec3{0.3, 1, 0.2}).Normalized() * size(random_);
            const Vec3 b = p.Cross(a).Normalized() * size(random_);
            const int v = s.CountVertices();
            for (const Vec3& c : {p - a - b, p + a - b, p + a + b, p - a + b}) {
                const int k = s.AddVertex(float(c.x), float(c.y), float(c.z), 0, 0);
                s.SetColour(k, colour(random_), colour(random_), colour(random_), 0.6f);
            }
            s.AddTriangle(v, v + 1, v + 2);
            s.AddTriangle(v, v + 2, v + 3);
        }
    }

    void AddSpecksAndSquares() {
        std::uniform_real_distribution<float> place(-6, 6), depth(2, 40), tiny(0.001f, 0.02f);
        auto specks = CreateMesh();
        auto s = CreateSurface(specks);
        for (int i = 0; i < 300; ++i) {
            const float x = place(random_), y = place(random_), z = depth(random_),
                        d = tiny(random_);
            const int v = s->AddVertex(x, y, z, 0, 0);
            s->AddVertex(x + d, y, z, 0, 0);
            s->AddVertex(x, y - d, z, 0, 0);
            s->AddTriangle(v, v + 1, v + 2);
        }
        EntityFX(specks, 1 + 16);
        auto squares = CreateMesh();
        auto q = CreateSurface(squares);
        for (int i = 0; i < 200; ++i) {
            const float x = place(random_), y = place(random_), z = depth(random_);
            const int v = q->AddVertex(x - 0.3f, y + 0.3f, z, 0, 0);
            q->AddVertex(x + 0.3f, y + 0.3f, z, 0, 0);
            q->AddVertex(x + 0.3f, y - 0.3f, z, 0, 0);
            q->AddVertex(x - 0.3f, y - 0.3f, z, 0, 0);
            if (i % 2)
                q->AddTriangle(v, v + 1, v + 2), q->AddTriangle(v, v + 2, v + 3);
            else
                q->AddTriangle(v, v + 2, v + 1), q->AddTriangle(v, v + 3, v + 2);
        }
        EntityColor(squares, 40, 200, 90);
        EntityFX(squares, 1);
    }

    // The frame drawn whole and drawn culled: the same, and not empty.
    void ExpectSameWithAndWithoutCull(const char* view) {
        CullHiddenTriangles(0);
        RenderWorld();
        const auto whole = context_->Pixels();
        CullHiddenTriangles(1);
        RenderWorld();
        const auto culled = context_->Pixels();
        const auto lit = std::count_if(whole.begin(), whole.end(), [](auto v) { return v > 0; });
        EXPECT_GT(lit, 1000) << view;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != culled[i];
        EXPECT_EQ(differing, 0u) << view;
    }

    std::mt19937 random_{7};
    std::shared_ptr<TPivot> star_;
    std::shared_ptr<TMesh> flares_;
};

TEST_F(CulledRender, IsTheSameFromFarAndNear) {
    struct View {
        const char* name;
        float distance, radius, yaw;
    } views[] = {
        {"far: the star a few pixels", 60, 1, 0},
        {"middle distance", 12, 2, 30},
        {"the star across the view", 6, 3, 75},
        {"the near plane through its outer ball", 3.9f, 3, 140},
        {"almost on the surface", 3.2f, 3, 200},
    };
    for (const View& v : views) {
        PositionEntity(star_, 0, 0, v.distance);
        ScaleEntity(star_, v.radius, v.radius, v.radius);
        RotateEntity(star_, 20, v.yaw, 0);
        ExpectSameWithAndWithoutCull(v.name);
    }
}

TEST_F(CulledRender, IsTheSameInWireframeAndWithAMirroredStar) {
    PositionEntity(star_, 0, 0, 10);
    ScaleEntity(star_, 2, 2, 2);
    Wireframe(1);
    ExpectSameWithAndWithoutCull("wireframe");
    Wireframe(0);
    ScaleEntity(star_, -2, 2, 2);
    ExpectSameWithAndWithoutCull("mirrored");
}

TEST_F(CulledRender, IsTheSameWhenTheCameraTurnsAway) {
    PositionEntity(star_, 0, 0, 10);
    ScaleEntity(star_, 2, 2, 2);
    TurnEntity(camera_, 0, 25, 0);  // the star at the edge of the view
    ExpectSameWithAndWithoutCull("star at the edge");
}

}  // namespace

namespace {

// Some flares move between frames, as respawned ones do: the frame that tries again only the
// moved triangles and sends only the touched pages is the frame that culls and sends all.
TEST_F(CulledRender, IsTheSameWhenAFewFlaresMoveBetweenFrames) {
    PositionEntity(star_, 0, 0, 8);
    ScaleEntity(star_, 2, 2, 2);
    TSurface& s = *GetSurface(flares_, 1);
    RenderWorld();
    std::uniform_int_distribution<int> pick(0, s.CountVertices() / 4 - 1);
    std::uniform_real_distribution<float> shift(-0.4f, 0.4f);
    for (int frame = 0; frame < 4; ++frame) {
        // A few quads far apart: some come into view or behind the star, some leave it.
        for (int k = 0; k < 12; ++k) {
            const int v = 4 * pick(random_);
            const float dx = shift(random_), dy = shift(random_), dz = 4 * shift(random_);
            for (int c = v; c < v + 4; ++c)
                s.SetPosition(c, VertexX(&s, c) + dx, VertexY(&s, c) + dy, VertexZ(&s, c) + dz);
            s.SetTexCoords(v, 0.5f, 0.5f, 0);
        }
        RenderWorld();
        const auto quick = context_->Pixels();
        // Every vertex touched, and every shortcut off: all of it culled and sent again.
        for (int c = 0; c < s.CountVertices(); ++c) {
            s.SetPosition(c, VertexX(&s, c), VertexY(&s, c), VertexZ(&s, c));
            s.SetTexCoords(c, VertexU(&s, c), VertexV(&s, c), 0);
            s.SetColour(c, VertexRed(&s, c), VertexGreen(&s, c), VertexBlue(&s, c),
                        VertexAlpha(&s, c));
        }
        RenderShortcuts(0);
        RenderWorld();
        const auto whole = context_->Pixels();
        RenderShortcuts(1);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != quick[i];
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
}

}  // namespace
