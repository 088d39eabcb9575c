// The galaxy backdrop: bands, the star sphere, the draws it makes and its determinism.
#include "scene/milkyway.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/degrees.h"
#include "platform/core/random.h"
#include "platform/kit/kit_test_support.h"
#include "platform/kit/texture.h"
#include "scene/vertex_hash.h"
#include "starsystem/scripted_random.h"

namespace {

// Gives each layer a small texture of its own, so the tests can see which texture Init sets up and
// binds without needing image files.
class Backdrop : public FreshWorld {
  protected:
    void SetUp() override {
        FreshWorld::SetUp();
        milkyway_.StarSphereTexture = CreateTexture(1, 1);
        milkyway_.PanoramaTexture = CreateTexture(1, 1);
        milkyway_.DetailTexture = CreateTexture(1, 1);
        milkyway_.StarsTexture = CreateTexture(1, 1);
    }
    TMilkyway milkyway_;
};

TEST(BackdropDefaults, EveryFieldStartsAtItsDefault) {
    const TMilkyway m;
    using C = TMilkyway::Colour;
    EXPECT_EQ(m.masterpivot, nullptr);
    EXPECT_EQ((std::array{m.Seed, m.Stars, m.Segments}), (std::array{42, 10000, 360}));
    EXPECT_EQ((std::array{m.MaxAngle, m.Scale, m.Height, m.StarScale, m.FixedStars}),
              (std::array{45.0f, 8192.0f, 6144.0f, 2.0f, 0.04f}));
    EXPECT_EQ((std::array{m.PanoRGB1, m.PanoRGB2, m.PanoRGB3}),
              (std::array{C{0, 0, 0, 0}, C{192, 192, 192, 255}, C{0, 0, 0, 0}}));
    EXPECT_EQ((std::array{m.StarsRGB1, m.StarsRGB2, m.StarsRGB3}),
              (std::array{C{0, 0, 0, 0}, C{255, 255, 255, 128}, C{0, 0, 0, 0}}));
    EXPECT_EQ((std::array{m.DetailRGB1, m.DetailRGB2, m.DetailRGB3}),
              (std::array{C{0, 0, 0, 0}, C{128, 128, 255, 128}, C{0, 0, 0, 0}}));
    EXPECT_EQ((std::array{m.FX_StarSphere, m.FX_Panorama, m.FX_StarDetail, m.FX_Detail}),
              (std::array{43, 43, 43, 43}));
    EXPECT_EQ(
        (std::array{m.BLEND_StarSphere, m.BLEND_Panorama, m.BLEND_StarDetail, m.BLEND_Detail}),
        (std::array{3, 1, 3, 3}));
    EXPECT_EQ((std::array{m.TEXBLEND_StarSphere, m.TEXBLEND_Panorama, m.TEXBLEND_StarDetail,
                          m.TEXBLEND_Detail}),
              (std::array{3, 5, 5, 5}));
    EXPECT_EQ((std::array{m.r, m.g, m.b}), (std::array{0, 0, 0}));
    EXPECT_EQ(m.Pivot, nullptr);
    EXPECT_EQ(m.StarSphere, nullptr);
    EXPECT_EQ(m.Panorama, nullptr);
    EXPECT_EQ(m.Brightness, nullptr);
    EXPECT_EQ(m.star, nullptr);
    EXPECT_TRUE(m.starlist.empty());
}

TEST_F(Backdrop, HeightIsFixedByTheConstructor) {
    milkyway_.Scale = 100;
    EXPECT_EQ(milkyway_.Height, 6144.0f);
}

TEST_F(Backdrop, BandCountsAndTheSeam) {
    const TMilkyway::Colour bottom{1, 2, 3, 255}, middle{4, 5, 6, 51}, top{7, 8, 9, 0};
    auto band = milkyway_.CreatePanorama(nullptr, bottom, middle, top);
    auto s = GetSurface(band, 1);
    ASSERT_EQ(CountVertices(s), 2160);
    EXPECT_EQ(CountTriangles(s), 1440);
    // The first segment starts at angle 0 with u = 1; the last one closes at angle 0 with u = 0.
    EXPECT_FLOAT_EQ(VertexX(s, 0), 8192);
    EXPECT_FLOAT_EQ(VertexZ(s, 0), 0);
    EXPECT_FLOAT_EQ(VertexU(s, 0), 1);
    const int last = 2160 - 6;
    EXPECT_FLOAT_EQ(VertexX(s, last + 1), 8192);
    EXPECT_FLOAT_EQ(VertexZ(s, last + 1), 0);
    EXPECT_NEAR(VertexU(s, last + 1), 0, 1e-6);
    EXPECT_FLOAT_EQ(VertexX(s, last), static_cast<float>(8192 * CosDeg(359)));
    // Every segment i spans i to i + 1 degrees, u running from 1 down to 0.
    for (int i = 0; i < 360; ++i)
        for (int row = 0; row < 3; ++row) {
            const int v = 6 * i + 2 * row;
            EXPECT_NEAR(VertexU(s, v), 1 - i / 360.0, 1e-5) << i;
            EXPECT_NEAR(VertexU(s, v + 1), 1 - (i + 1) / 360.0, 1e-5) << i;
            EXPECT_NEAR(VertexX(s, v), 8192 * CosDeg(i), 2e-2) << i;
            EXPECT_NEAR(VertexZ(s, v + 1), 8192 * SinDeg(i + 1), 2e-2) << i;
            const TMilkyway::Colour& colour = row == 0 ? bottom : row == 1 ? middle : top;
            for (int corner = v; corner < v + 2; ++corner) {
                EXPECT_EQ(VertexGreen(s, corner), colour[1]) << i;
                EXPECT_FLOAT_EQ(VertexAlpha(s, corner), colour[3] / 255.0f) << i;
            }
        }
    // Rows: bottom, middle, top.
    const float heights[3] = {-6144, 0, 6144}, vs[3] = {1, 0.5f, 0};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(VertexY(s, 6 + 2 * row), heights[row]);
        EXPECT_EQ(VertexV(s, 6 + 2 * row + 1), vs[row]);
    }
    EXPECT_EQ(VertexRed(s, 1), 1);
    EXPECT_FLOAT_EQ(VertexAlpha(s, 3), 0.2f);
    EXPECT_EQ(VertexBlue(s, 5), 9);
    // Triangles (0, 1, 3), (3, 2, 0), (2, 5, 4), (5, 2, 3) of segment 1.
    const int triangles[4][3] = {{6, 7, 9}, {9, 8, 6}, {8, 11, 10}, {11, 8, 9}};
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(TriangleVertex(s, 4 + t, k), triangles[t][k]);

    EXPECT_EQ(milkyway_.UpdatePanoramaColor(top, bottom, middle), 0) << "no band yet";
    milkyway_.Panorama = band;
    EXPECT_EQ(milkyway_.UpdatePanoramaColor(top, bottom, middle), 0);
    EXPECT_EQ(VertexRed(s, 2154), 7);
    EXPECT_EQ(VertexRed(s, 2157), 1);
    EXPECT_EQ(VertexRed(s, 2159), 4);
}

TEST_F(Backdrop, InitBuildsTheLayersAndSetsTheirLooks) {
    SeedRandom(42);
    milkyway_.Init();
    ASSERT_TRUE(milkyway_.Pivot);
    EXPECT_EQ(milkyway_.Pivot->Children().size(), 4u);
    auto stars = GetSurface(milkyway_.StarSphere, 1);
    EXPECT_EQ(CountSurfaces(milkyway_.StarSphere), 1);
    EXPECT_EQ(CountVertices(stars), 40000);
    EXPECT_EQ(CountTriangles(stars), 20000);
    EXPECT_EQ(milkyway_.starlist.size(), 10000u);
    EXPECT_EQ(milkyway_.star, milkyway_.starlist.back());
    EXPECT_EQ(milkyway_.Panorama->order, 1000);
    EXPECT_EQ(milkyway_.Detail->order, 750);
    EXPECT_EQ(milkyway_.StarDetail->order, 500);
    EXPECT_EQ(milkyway_.StarSphere->order, 250);
    EXPECT_EQ(milkyway_.Panorama->blend, 1);
    EXPECT_EQ(milkyway_.StarSphere->blend, 3);
    EXPECT_EQ(milkyway_.Detail->fx, 43);
    EXPECT_EQ(milkyway_.StarDetail->textures[0], milkyway_.StarsTexture);
    EXPECT_EQ(milkyway_.StarSphere->textures[0], milkyway_.StarSphereTexture);
    EXPECT_EQ(milkyway_.Panorama->textures[0], milkyway_.PanoramaTexture);
    EXPECT_EQ(milkyway_.Detail->textures[0], milkyway_.DetailTexture);
    for (const auto& layer :
         {milkyway_.StarSphere, milkyway_.Panorama, milkyway_.StarDetail, milkyway_.Detail})
        EXPECT_EQ(layer->frames[0], 0);
    EXPECT_EQ(milkyway_.DetailTexture->u_scale, 4.0f);
    EXPECT_EQ(milkyway_.StarsTexture->v_scale, 2.0f);
    EXPECT_EQ(milkyway_.StarSphereTexture->blend, 3);
    EXPECT_EQ(milkyway_.PanoramaTexture->blend, 5);
}

TEST_F(Backdrop, StarsLieInTheShellAndFaceTheCentre) {
    milkyway_.Stars = 500;
    milkyway_.Init();
    auto s = GetSurface(milkyway_.StarSphere, 1);
    for (const auto& star : milkyway_.starlist) {
        const Vec3 centre{star->x, star->y, star->z};
        EXPECT_GE(centre.Length(), 8192 * 0.9999);
        EXPECT_LE(centre.Length(), 8192 * 1.5001);
        // A corner minus the centre has no part along the line to the origin, so the quad faces a
        // viewer there. The tolerance covers float rounding at coordinates near 10000.
        for (int k = 0; k < 4; ++k) {
            const Vec3 p{VertexX(s, star->v + k), VertexY(s, star->v + k), VertexZ(s, star->v + k)};
            EXPECT_NEAR((p - centre).Dot(centre.Normalized()), 0, 0.05);
        }
        // A colour value may exceed 255, but not twice that.
        EXPECT_LE(star->RGB[0], 510);
        EXPECT_EQ(star->scalex, star->scaley);
    }
}

// Draws per star: 10 for an ordinary one, 15 for a large one; four more for the textures.
TEST_F(Backdrop, TheShareOfLargeStarsDecidesTheDraws) {
    // With FixedStars at 0 every star counts as ordinary, with 1 as large: 20 * 10 + 4 = 204 draws
    // against 20 * 15 + 4 = 304.
    for (const auto& [fixed, perStar] : {std::pair{0.0f, 10}, std::pair{1.0f, 15}}) {
        ScriptedRandom random;
        TMilkyway milkyway;
        milkyway.Stars = 20;
        milkyway.FixedStars = fixed;
        milkyway.Init();
        EXPECT_EQ(random.draws.size(), 20u * perStar + 4) << fixed;
        EXPECT_EQ(random.draws[0], RealCall(0.4, 0.6));
        EXPECT_EQ(random.draws[1], RealCall(0.2, 0.4));
        EXPECT_EQ(random.draws[3], RealCall(-45.0f, 45.0f));
        ClearKitWorld();
    }
}

// One ordinary star per colour-class draw k: its colour twice the class's, its size the drawn
// size times StarScale times the class's factor, its place the drawn direction at Scale x s.
TEST_F(Backdrop, EachColourClassGivesItsColourAndSize) {
    struct Case {
        double k;
        int r, g, b;
        float factor;
    };
    const Case cases[] = {
        {0.0, 96, 104, 112, 0.1f},  // exactly 0, first star: class 0
        {0.95, 96, 104, 112, 0.1f}, {0.9, 80, 88, 255, 1.5f},    {0.92f, 80, 88, 255, 1.5f},
        {0.8, 80, 128, 255, 1.25f}, {0.75, 100, 100, 100, 1.0f}, {0.7, 128, 100, 80, 0.9f},
        {0.6, 128, 80, 40, 0.8f},   {0.0, 128, 80, 40, 0.8f},  // 0 keeps the last class
        {0.55, 255, 64, 0, 0.7f},   {0.5f, 64, 16, 0, 0.6f},     {0.3, 64, 16, 0, 0.6f},
    };
    ScriptedRandom random;
    for (const Case& c : cases) {
        // Size bounds, size, band, not large, class, x, y, z, distance.
        random.Add({0.5, 0.3, 0.25, 10, 0.0, c.k, 30, 40, 0, 1.25});
    }
    milkyway_.Stars = static_cast<int>(std::size(cases));
    milkyway_.StarScale = 2;
    milkyway_.Init();
    ASSERT_EQ(milkyway_.starlist.size(), std::size(cases));
    auto surface = GetSurface(milkyway_.StarSphere, 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const TQuad& star = *milkyway_.starlist[i];
        EXPECT_EQ((std::array{star.RGB[0], star.RGB[1], star.RGB[2]}),
                  (std::array{2 * c.r, 2 * c.g, 2 * c.b}))
            << "star " << i;
        EXPECT_EQ(star.Alpha, 1.0f);
        EXPECT_FLOAT_EQ(star.scalex, 0.5f * c.factor) << "star " << i;
        EXPECT_FLOAT_EQ(star.scaley, 0.5f * c.factor) << "star " << i;
        for (int v = star.v; v < star.v + 4; ++v)
            EXPECT_EQ((std::array{VertexRed(surface, v), VertexGreen(surface, v),
                                  VertexBlue(surface, v)}),
                      (std::array{2.0f * c.r, 2.0f * c.g, 2.0f * c.b}))
                << "star " << i;
        // (30, 40, 0) is the direction (0.6, 0.8, 0).
        EXPECT_NEAR(star.x, 0.6 * 8192 * 1.25, 1e-2);
        EXPECT_NEAR(star.y, 0.8 * 8192 * 1.25, 1e-2);
        EXPECT_NEAR(star.z, 0, 1e-2);
    }
    EXPECT_EQ((std::array{milkyway_.r, milkyway_.g, milkyway_.b}), (std::array{64, 16, 0}))
        << "the last star's class stays";
}

TEST_F(Backdrop, TheSameSeedGivesTheSameBackdrop) {
    std::uint64_t hashes[2];
    float offsets[2];
    for (auto& hash : hashes) {
        SeedRandom(42);
        TMilkyway milkyway;
        milkyway.DetailTexture = CreateTexture(1, 1);
        milkyway.Init();
        // Taken before ClearKitWorld, since the hash needs the geometry below the pivot.
        hash = VertexHash(*milkyway.Pivot);
        // hash is a reference into hashes, so the pointer difference is the index of the pass.
        offsets[&hash - hashes] = milkyway.DetailTexture->u_pos;
        ClearKitWorld();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(offsets[0], offsets[1]);
    SeedRandom(43);
    TMilkyway other;
    other.Init();
    EXPECT_NE(VertexHash(*other.Pivot), hashes[0]);
}

TEST_F(Backdrop, KeepPositionAndRemove) {
    milkyway_.Stars = 10;
    milkyway_.Init();
    auto camera = CreatePivot();
    PositionEntity(camera, -250, 125, 250);
    milkyway_.KeepPosition(camera);
    EXPECT_EQ(EntityX(milkyway_.Pivot, 1), -250);
    EXPECT_EQ(EntityY(milkyway_.Pivot, 1), 125);
    EXPECT_EQ(EntityZ(milkyway_.Pivot, 1), 250);
    milkyway_.Remove();
    // The shared pointers still hold the objects, so their freed mark can be read.
    EXPECT_TRUE(milkyway_.Pivot->Freed());
    EXPECT_TRUE(milkyway_.StarDetail->Freed());
    EXPECT_TRUE(milkyway_.Panorama->Freed());
}

}  // namespace
