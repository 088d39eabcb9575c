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

TEST_F(Backdrop, HeightIsFixedByTheConstructor) {
    milkyway_.Scale = 100;
    EXPECT_EQ(milkyway_.Height, 6144.0f);
}

TEST_F(Backdrop, BandCountsAndTheSeam) {
    const TMilkyway::Colour bottom{1, 2, 3, 255}, middle{4, 5, 6, 51}, top{7, 8, 9, 0};
    auto band = milkyway_.CreatePanorama(nullptr, bottom, middle, top);
    auto s = GetSurface(band, 1);
    // 360 segments of one degree, each with six vertices of its own and four triangles: 360 * 6 =
    // 2160 and 360 * 4 = 1440. In a segment, vertices 0 and 1 are the bottom row, 2 and 3 the
    // middle, 4 and 5 the top; the even one lies at the start angle and the odd one a degree
    // further.
    ASSERT_EQ(CountVertices(s), 2160);
    EXPECT_EQ(CountTriangles(s), 1440);
    // The first segment starts at angle 0 with u = 1; the last one closes at angle 0 with u = 0.
    EXPECT_FLOAT_EQ(VertexX(s, 0), 8192);
    EXPECT_FLOAT_EQ(VertexZ(s, 0), 0);
    EXPECT_FLOAT_EQ(VertexU(s, 0), 1);
    // Vertex 2155 shares its position with vertex 0 but not its u. Without separate vertices at
    // the seam, the last segment would run the texture backwards from near 0 to 1.
    const int last = 2160 - 6;
    EXPECT_FLOAT_EQ(VertexX(s, last + 1), 8192);
    EXPECT_FLOAT_EQ(VertexZ(s, last + 1), 0);
    EXPECT_NEAR(VertexU(s, last + 1), 0, 1e-6);
    EXPECT_FLOAT_EQ(VertexX(s, last), static_cast<float>(8192 * CosDeg(359)));
    // Rows: bottom, middle, top.
    const float heights[3] = {-6144, 0, 6144}, vs[3] = {1, 0.5f, 0};
    // 6 + 2 * row picks the rows of the second segment, the same one as in the triangle check
    // below.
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

    milkyway_.Panorama = band;
    // The colours are passed in shifted roles, so each row has to change: the bottom row takes red
    // 7 from top, the middle row 1 from bottom and the top row 4 from middle. The band must be in
    // Panorama first, as the method is given no mesh.
    milkyway_.UpdatePanoramaColor(top, bottom, middle);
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
    // Each of the 10000 stars is a quad of four vertices and two triangles, all in one surface.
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
