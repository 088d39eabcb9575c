// The star display without GL: colours by type, the display radius, the scene's make-up, the
// flares, and the level of detail by the camera's distance.
#include "scene/star_display.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>

#include "frame/flags.h"
#include "platform/core/clock.h"
#include "platform/kit/transform.h"
#include "scene/star_scene_fixture.h"

namespace {

TEST(StarColours, TableByType) {
    struct Case {
        const char* type;
        int r, g, b, a1, a2;
    };
    const Case cases[] = {{"W", 96, 104, 112, 128, 255}, {"O", 80, 88, 255, 128, 255},
                          {"B", 80, 128, 255, 0, 255},   {"A", 100, 100, 100, 0, 999},
                          {"F", 128, 100, 80, 64, 255},  {"G", 128, 80, 40, 255, 128},
                          {"K", 255, 48, 0, 64, 192},    {"M", 64, 16, 0, 64, 192},
                          {"X", 0, 0, 0, 0, 0},          {"", 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        CurrentSystem = FakeSystem(c.type, 1);
        SetStarColors();
        EXPECT_EQ((std::array{StarR, StarG, StarB, StarA1, StarA2}),
                  (std::array{c.r, c.g, c.b, c.a1, c.a2}))
            << c.type;
        EXPECT_EQ(StarRGB, (std::array{c.r, c.g, c.b, c.a1, c.a2})) << c.type;
    }
    CurrentSystem.reset();
}

TEST(StarDisplayRadius, FromTheRadiusInKilometres) {
    EXPECT_NEAR(StarDisplayRadius(696000), 2.437f, 0.0005f);
    EXPECT_EQ(StarDisplayRadius(696000),
              static_cast<float>(std::sqrt(696000.0) / 1000 * std::log10(std::sqrt(696000.0))));
    EXPECT_EQ(StarDisplayRadius(1), 0.0f);
}

TEST(CreateSystem, NumbersTheSystemAndForcesTheGiant) {
    TSystem::Init();
    TFlag::FlagList.clear();
    Flags = &TFlag::New();
    Flags->Add("TEST", 0);
    CreateSystem(5, 1);
    EXPECT_EQ(SystemIndex, 5);
    EXPECT_EQ(CurrentSystem->id, 5);
    EXPECT_EQ(CurrentSystem->Giant, 1);
    EXPECT_GT(CurrentSystem->Radius, 0);
    EXPECT_EQ(TFlag::Get("TEST"), 1);
    CreateSystem(-1, 0);
    EXPECT_EQ(CurrentSystem->id, -1);
    Flags = nullptr;
    TFlag::FlagList.clear();
    CurrentSystem.reset();
    SystemIndex = 1;
}

TEST_F(StarScene, BuildsTheEntitiesAndTenThousandFlares) {
    BuildStarScene();
    EXPECT_EQ(CountSurfaces(StarBody), 6);
    EXPECT_EQ(GetParent(StarBody), StarPivot);
    EXPECT_EQ(GetParent(CoronaRing1), StarPivot);
    EXPECT_EQ(GetParent(FlareMesh2), StarPivot);
    EXPECT_EQ(GetParent(StarGlow1), nullptr);
    EXPECT_EQ(CoronaRing1->order, 100);
    EXPECT_EQ(CoronaRing1->blend, 1);
    EXPECT_EQ(CoronaRing3->fx, 35);
    EXPECT_EQ(FlareMesh1->fx, 51);
    EXPECT_EQ(FlareMesh2->order, 1);
    EXPECT_EQ((std::array{StarGlow1->order, StarGlow2->order, StarAtmo->order}),
              (std::array{-1, -2, -3}));
    ASSERT_EQ(FlareQuads.size(), 10000u);
    int radial = 0;
    for (const TQuad& quad : FlareQuads) radial += quad.quadclass;
    EXPECT_GT(radial, 350);
    EXPECT_LT(radial, 650);
    EXPECT_EQ(CountVertices(FlareSurface1), 4 * (10000 - radial));
    EXPECT_EQ(CountVertices(FlareSurface2), 4 * radial);
    EXPECT_EQ(Flare1Frames, 128);
    // Rings: the black one from 0.99 to 1.5, the glow rings to 1.1 and 2.0.
    EXPECT_NEAR(VertexX(GetSurface(CoronaRing1, 1), 0), 0.99 * std::cos(10 * M_PI / 180), 1e-6);
    EXPECT_NEAR(VertexY(GetSurface(CoronaRing2, 1), 2), 1.1 * std::sin(15 * M_PI / 180), 1e-6);
    EXPECT_NEAR(VertexY(GetSurface(CoronaRing3, 1), 2), 2.0 * std::sin(15 * M_PI / 180), 1e-6);
    EXPECT_EQ(VertexRed(GetSurface(CoronaRing1, 1), 0), 0);
    // The star is sized and the camera faces it.
    EXPECT_EQ(StarRadius, StarDisplayRadius(696000));
    EXPECT_FLOAT_EQ(EntityX(StarBody, 1), 0);
    TFormPoint(0, 0, 0, nullptr, MainCam->cam);
    EXPECT_NEAR(TFormedX(), 0, 1e-3);
    EXPECT_NEAR(TFormedY(), 0, 1e-3);
    EXPECT_GT(TFormedZ(), 0);
}

TEST_F(StarScene, TypeAGlowsAlmostFiveTimesTheStarColour) {
    CurrentSystem = FakeSystem("A", 696000);
    BuildStarScene();
    auto ring3 = GetSurface(CoronaRing3, 1);
    EXPECT_EQ(VertexRed(ring3, 0), 491);
    EXPECT_FLOAT_EQ(VertexAlpha(ring3, 0), 999.0f / 255);
    EXPECT_EQ(VertexRed(ring3, 2), 100);
    EXPECT_EQ(VertexAlpha(ring3, 2), 0.0f);
    auto ring2 = GetSurface(CoronaRing2, 1);
    EXPECT_EQ(VertexRed(ring2, 0), 100);  // StarA1 0: no raise, no glow
    EXPECT_EQ(VertexAlpha(ring2, 0), 0.0f);
    EXPECT_EQ(StarBody->red, 200);  // 2c after the flare update
    EXPECT_EQ(StarGlow2->red, 100);
}

TEST_F(StarScene, FlaresRespawnOnTheSurfaceLyingFlatOrStandingOut) {
    BuildStarScene();
    int checked[2] = {0, 0};
    for (const TQuad& quad : FlareQuads) {
        const Vec3 centre{quad.x, quad.y, quad.z};
        ASSERT_NEAR(centre.Length(), 1.001, 1e-5);
        const Vec3 dir = centre.Normalized();
        const auto corner = [&](int k) {
            return Vec3{VertexX(quad.surf, quad.v + k), VertexY(quad.surf, quad.v + k),
                        VertexZ(quad.surf, quad.v + k)};
        };
        // Flat flares lie across the radius; radial ones contain it (corner 0 to 1 runs along it).
        if (quad.quadclass == 0) {
            EXPECT_NEAR((corner(0) - centre).Dot(dir), 0, 1e-4);
            EXPECT_NEAR((corner(2) - centre).Dot(dir), 0, 1e-4);
            EXPECT_GE(quad.scalex, 0.025f);
            EXPECT_LE(quad.scalex, 0.2f);
        } else {
            const Vec3 along = corner(0) - corner(1);
            EXPECT_NEAR(along.Normalized().Dot(dir), 1, 1e-3);
            EXPECT_NEAR(along.Length(), 2 * quad.scaley, 1e-4);
            EXPECT_GE(quad.Alpha, 0.5f);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(quad.RGB[i], 0);
            EXPECT_LE(quad.RGB[i], 255);
        }
        ++checked[quad.quadclass];
    }
    EXPECT_GT(checked[1], 0);
}

TEST_F(StarScene, AWolfRayetStarHidesItsRadialFlares) {
    CurrentSystem = FakeSystem("W", 696000);
    BuildStarScene();
    for (const TQuad& quad : FlareQuads) {
        if (quad.quadclass == 1) {
            EXPECT_EQ(quad.Alpha, 0);
            EXPECT_EQ(quad.scalex, 0);
            EXPECT_EQ(VertexX(quad.surf, quad.v), VertexX(quad.surf, quad.v + 2));
        } else {
            EXPECT_GT(quad.scalex, 0);
        }
    }
}

TEST_F(StarScene, FlaresPlayTheirSheetAndRespawnAtTheEnd) {
    BuildStarScene();
    TQuad& quad = FlareQuads.front();
    quad.quadclass = 0;
    quad.ani = 16.8f;
    quad.anispeed = 0.5f;
    UpdateStarFlares(0, 0);
    EXPECT_FLOAT_EQ(quad.ani, 17.3f);
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 1);  // frame 17: column 1 of row 1
    EXPECT_EQ(VertexV(quad.surf, quad.v + 3), 1);
    UpdateStarFlares(0, 0);  // frame 17 still: the same cell
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 1);
    UpdateStarFlares(0, 0);
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 2);
    quad.ani = 127.6f;
    const float x = quad.x;
    UpdateStarFlares(0, 0);
    EXPECT_EQ(quad.ani, 0);  // past frame 127: a new place, from frame 0
    EXPECT_NE(quad.x, x);
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 0);
}

TEST_F(StarScene, TheFlareUpdateWaitsFifteenMilliseconds) {
    int now = 1000;
    SetMillisecsSource([&now] { return now; });
    BuildStarScene();
    EXPECT_EQ(FlareUpdateTime, 1000);
    TQuad& quad = FlareQuads.front();
    const float ani = quad.ani;
    UpdateStarDetail();  // the clock has not passed FlareUpdateTime
    EXPECT_EQ(quad.ani, ani);
    now = 1001;
    UpdateStarDetail();
    EXPECT_EQ(FlareUpdateTime, 1016);
    const float once = quad.ani;
    EXPECT_NE(once, ani);
    now = 1016;
    UpdateStarDetail();
    EXPECT_EQ(quad.ani, once);
    SetMillisecsSource(nullptr);
}

TEST_F(StarScene, DetailFollowsTheCameraDistance) {
    BuildStarScene();
    const float r = StarRadius;
    struct Case {
        float radii, pivotScale, fade;
    };
    // Fade a: 0 at the surface, 1 from ten radii out; at the screen centre the glow's size
    // factor f is a^2.
    for (const Case c : {Case{20, 1, 1}, Case{5, 1, 0.5f}, Case{500, 1, 1}, Case{5000, 5, 1}}) {
        CameraAtDistance(c.radii * r);
        UpdateStarDetail();
        EXPECT_NEAR(StarDistance, c.radii * r, 1e-3 * c.radii * r) << c.radii;
        EXPECT_NEAR(StarPivot->LocalScale().x, c.pivotScale * r, 1e-3) << c.radii;
        const float k = c.pivotScale * r;
        EXPECT_NEAR(StarGlow1->scale_x, 8 * k, 1e-3) << c.radii;
        EXPECT_NEAR(StarGlow2->scale_x, 16 * k * c.fade * c.fade, 0.02 * 16 * k) << c.radii;
        EXPECT_NEAR(CoronaRing2->alpha, 1 / c.radii / 2, 1e-4) << c.radii;
        const double d = (c.radii + 1) * r;
        EXPECT_NEAR(CoronaRing1->LocalScale().x, d / std::sqrt(d * d - r * r), 1e-4) << c.radii;
    }
}

TEST_F(StarScene, InsideTheStarTheCoronaKeepsTheStarsSize) {
    BuildStarScene();
    PositionEntity(MainCam->cam, 0, 0, -StarRadius / 2);
    UpdateStarDetail();
    EXPECT_LT(StarDistance, 0);
    for (const auto& ring : {CoronaRing1, CoronaRing2, CoronaRing3})
        EXPECT_EQ(ring->LocalScale().x, 1);
    EXPECT_EQ(CoronaRing2->alpha, 1);
    EXPECT_EQ(StarAtmo->alpha, 1);
    EXPECT_FALSE(std::isnan(StarGlow2->scale_x));
    // On the surface exactly, too.
    PositionEntity(MainCam->cam, 0, 0, -StarRadius);
    UpdateStarDetail();
    EXPECT_EQ(CoronaRing1->LocalScale().x, 1);
    EXPECT_EQ(CoronaRing3->alpha, 1);
}

TEST_F(StarScene, AStarOfRadiusZeroFadesWithoutARange) {
    CurrentSystem = FakeSystem("G", 1);
    BuildStarScene();
    ASSERT_EQ(StarRadius, 0);
    CameraAtDistance(100);
    UpdateStarDetail();
    EXPECT_FALSE(std::isnan(StarGlow2->scale_x));
    // Off the surface the fade is full: the outer glow takes its whole size, 16 x dist / 1000.
    EXPECT_NEAR(StarGlow2->scale_x, 16 * 0.1f, 0.05f);
    EXPECT_NEAR(StarGlow2->alpha, 2, 0.1f);
}

TEST_F(StarScene, CoronaScaleAndEdgeFade) {
    auto ball = CreatePivot();
    PositionEntity(MainCam->cam, 0, 0, -2);
    EXPECT_FLOAT_EQ(CalcCoronaScale(MainCam->cam, ball, 1, 1), 2 / std::sqrt(3.0f));
    EXPECT_FLOAT_EQ(CalcCoronaScale(MainCam->cam, ball, 3, 0), 3);
    RotateEntity(MainCam->cam, 0, 0, 0);
    CameraViewport(MainCam->cam, 0, 0, 800, 450);
    auto sprite = CreateSprite();
    EXPECT_NEAR(FadeSpriteAtScreenEdge(sprite, MainCam->cam, 1), 1, 0.01);
    EXPECT_NEAR(sprite->alpha, 2, 0.02);
    // Beyond one edge with k < 1: negative; beyond two edges at once: positive.
    PositionEntity(sprite, 10, 0, 0);  // far right of the screen
    EXPECT_LT(FadeSpriteAtScreenEdge(sprite, MainCam->cam, 0.5f), 0);
    PositionEntity(sprite, 10, 10, 0);
    EXPECT_GT(FadeSpriteAtScreenEdge(sprite, MainCam->cam, 0.5f), 0);
    // Behind the camera the sprite projects to the corner: no glow.
    PositionEntity(sprite, 0, 0, -10);
    EXPECT_NEAR(FadeSpriteAtScreenEdge(sprite, MainCam->cam, 1), 0, 1e-6);
}

TEST_F(StarScene, TheFlaresKeepUpdatingAcrossTheClocksWrap) {
    for (const int start : {INT_MAX - 20, -20}) {
        int now = start;
        SetMillisecsSource([&now] { return now; });
        BuildStarScene();
        int updates = 0;
        for (int step = 0; step < 20; ++step) {
            now = ClockAdvance(now, 4);
            const int due = FlareUpdateTime;
            UpdateStarDetail();
            if (FlareUpdateTime != due) {
                ++updates;
                EXPECT_EQ(FlareUpdateTime, ClockAdvance(now, 15)) << start;
            }
        }
        EXPECT_EQ(updates, 5) << start << ": every fourth step of 4 ms passes the 15 ms wait";
        SetMillisecsSource(nullptr);
    }
}

}  // namespace
