// The star display without GL: colours by type, the display radius, the scene's make-up, the
// flares, and the level of detail by the camera's distance.
#include "scene/star_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

#include "base/flags.h"
#include "base/log.h"
#include "platform/core/clock.h"
#include "platform/kit/transform.h"
#include "scene/star_scene_fixture.h"
#include "starsystem/scripted_random.h"
#include "world/media.h"
#include "world/screen.h"

namespace {

TEST(StarColours, TableByType) {
    struct Case {
        const char* type;
        int r, g, b, a1, a2;
    };
    // The row for X follows M, whose values are not zero, so an unknown type must overwrite the
    // previous colours. Type A carries 999, so the last value is not limited to 255.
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
    // Exact equality works because the expected value is computed in double and rounded to float
    // once, at the end. For 696000 the root is about 834.27, giving 0.83427 x 2.9213 = 2.437.
    EXPECT_EQ(StarDisplayRadius(696000),
              static_cast<float>(std::sqrt(696000.0) / 1000 * std::log10(std::sqrt(696000.0))));
    // log10(1) is 0, so a radius of 1 km gives a display radius of exactly 0.
    // AStarOfRadiusZeroFadesWithoutARange relies on this.
    EXPECT_EQ(StarDisplayRadius(1), 0.0f);
}

TEST(CreateSystem, NumbersTheSystemAndForcesTheGiant) {
    TSystem::Init();
    TFlag::FlagList.clear();
    Flags = &TFlag::New();
    // The flag starts at 0 so that the check for 1 below proves CreateSystem raised it.
    Flags->Add("TEST", 0);
    CreateSystem(5, 1);
    EXPECT_EQ(SystemIndex, 5);
    EXPECT_EQ(CurrentSystem->id, 5);
    EXPECT_EQ(CurrentSystem->Giant, 1);
    EXPECT_GT(CurrentSystem->Radius, 0);
    EXPECT_EQ(TFlag::Get("TEST"), 1);
    CreateSystem(-1, 0);
    EXPECT_EQ(CurrentSystem->id, -1);
    // The flags, the current system and its index are globals that outlast the test, so they are
    // put back for the tests that follow.
    Flags = nullptr;
    TFlag::FlagList.clear();
    CurrentSystem.reset();
    SystemIndex = 1;
}

// The edge fade of the sprite's place through MainCam, written out: nx and ny map the projected
// pixel from 0 .. screen size - k onto -k .. k, clamped to -1 .. 1; f = (k - |nx|)(k - |ny|).
float EdgeFade(const std::shared_ptr<TSprite>& sprite, float k) {
    CameraProject(MainCam->cam, EntityX(sprite, 1), EntityY(sprite, 1), EntityZ(sprite, 1));
    const double a = k;
    const double nx = std::clamp(-a + ProjectedX() / (ScreenWidth - a) * 2 * a, -1.0, 1.0);
    const double ny = std::clamp(-a + ProjectedY() / (ScreenHeight - a) * 2 * a, -1.0, 1.0);
    return static_cast<float>((a - std::fabs(nx)) * (a - std::fabs(ny)));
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
    // quadclass is 0 or 1, so the sum counts the radial flares. With a 5% chance each, about 500
    // of 10000 are expected, with a standard deviation near 22. The bounds of 350 and 650
    // therefore leave ample room for any ordinary seed.
    for (const TQuad& quad : FlareQuads) radial += quad.quadclass;
    EXPECT_GT(radial, 350);
    EXPECT_LT(radial, 650);
    // Each class has its own surface and each flare adds four vertices, so the two vertex counts
    // must match the class counts exactly.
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
    // Takes the world origin, where the star sits, into the camera's space. Zero x and y with a
    // positive z mean that it lies straight ahead.
    TFormPoint(0, 0, 0, nullptr, MainCam->cam);
    EXPECT_NEAR(TFormedX(), 0, 1e-3);
    EXPECT_NEAR(TFormedY(), 0, 1e-3);
    EXPECT_GT(TFormedZ(), 0);
}

// Each entity takes the texture of its key; the detail textures repeat 8 and 32 times per face
// and modulate twice, a flare sheet's cell spans one unit and modulates.
TEST_F(StarScene, TheTexturesOfTheSceneByKeyWithTheirScalesAndBlends) {
    LogToConsole = LogToFile = 0;  // the registry logs every texture it makes
    Media = TMedia::NewRegistry();
    const char* keys[] = {"STARDETAIL1", "STARDETAIL2", "STARGLOW1", "STARGLOW2",
                          "STARATMO",    "STARFLARE1",  "STARFLARE2"};
    for (const char* key : keys) Media->Create("T", key, 4, 4, 1);
    const auto texture = [](const char* key) { return Media->GetTexture(key); };
    BuildStarScene();
    EXPECT_EQ(StarBody->textures[0], texture("STARDETAIL1"));
    EXPECT_EQ(StarBody->textures[1], texture("STARDETAIL2"));
    EXPECT_EQ(StarGlow1->textures[0], texture("STARGLOW1"));
    EXPECT_EQ(StarGlow2->textures[0], texture("STARGLOW2"));
    EXPECT_EQ(StarAtmo->textures[0], texture("STARATMO"));
    EXPECT_EQ(FlareMesh1->textures[0], texture("STARFLARE1"));
    EXPECT_EQ(FlareMesh2->textures[0], texture("STARFLARE2"));
    struct Look {
        const char* key;
        float u, v;  // coordinates are divided by the scale given
        int blend;
    };
    for (const Look& look :
         {Look{"STARDETAIL1", 8, 8, 5}, Look{"STARDETAIL2", 32, 32, 5},
          Look{"STARFLARE1", 1 / 16.0f, 1 / 8.0f, 2}, Look{"STARFLARE2", 1 / 16.0f, 1 / 8.0f, 2}}) {
        const auto t = texture(look.key);
        EXPECT_FLOAT_EQ(t->u_scale, look.u) << look.key;
        EXPECT_FLOAT_EQ(t->v_scale, look.v) << look.key;
        EXPECT_EQ(t->blend, look.blend) << look.key;
    }
    for (const auto& entity : std::initializer_list<std::shared_ptr<TEntity>>{
             StarBody, StarGlow1, StarGlow2, StarAtmo, FlareMesh1, FlareMesh2})
        EXPECT_EQ(entity->frames[0], 0);
    EXPECT_EQ(StarBody->frames[1], 0);
    Media.reset();
    TMedia::MediaMap.clear();
    LogToConsole = LogToFile = 1;
}

TEST_F(StarScene, TypeAGlowsAlmostFiveTimesTheStarColour) {
    CurrentSystem = FakeSystem("A", 696000);
    BuildStarScene();
    auto ring3 = GetSurface(CoronaRing3, 1);
    // The inner edge is raised by the ring's alpha value: 100 x (1 + 999 / 255) = 491.76,
    // truncated to 491. The outer edge, vertex 2, keeps the plain colour and fades to alpha 0.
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

// After the flare update: body, outer glow and atmosphere twice the star colour, the inner glow
// once; the flare meshes the star colour itself; the black corona fades outwards.
TEST_F(StarScene, TheTintsOfTheBodyTheGlowsAndTheFlareMeshes) {
    CurrentSystem = FakeSystem("G", 696000);  // 128, 80, 40
    BuildStarScene();
    using Rgb = std::array<float, 3>;
    const auto tint = [](const auto& entity) {
        return Rgb{entity->red, entity->green, entity->blue};
    };
    EXPECT_EQ(tint(StarBody), (Rgb{256, 160, 80}));
    EXPECT_EQ(tint(StarGlow1), (Rgb{256, 160, 80}));
    EXPECT_EQ(tint(StarGlow2), (Rgb{128, 80, 40}));
    EXPECT_EQ(tint(StarAtmo), (Rgb{256, 160, 80}));
    EXPECT_EQ(tint(FlareMesh1), (Rgb{128, 80, 40}));
    EXPECT_EQ(tint(FlareMesh2), (Rgb{128, 80, 40}));
    auto ring1 = GetSurface(CoronaRing1, 1);
    for (int v = 0; v < CountVertices(ring1); ++v) {
        EXPECT_EQ(
            (Rgb{static_cast<float>(VertexRed(ring1, v)), static_cast<float>(VertexGreen(ring1, v)),
                 static_cast<float>(VertexBlue(ring1, v))}),
            (Rgb{0, 0, 0}))
            << v;
        EXPECT_EQ(VertexAlpha(ring1, v), v % 4 < 2 ? 1.0f : 0.0f) << v;
    }
}

TEST_F(StarScene, FlaresRespawnOnTheSurfaceLyingFlatOrStandingOut) {
    BuildStarScene();
    int checked[2] = {0, 0};
    for (const TQuad& quad : FlareQuads) {
        const Vec3 centre{quad.x, quad.y, quad.z};
        // Flares sit at 1.001 in units of the star's radius, just clear of the surface.
        ASSERT_NEAR(centre.Length(), 1.001, 1e-5);
        const Vec3 dir = centre.Normalized();
        const auto corner = [&](int k) {
            return Vec3{VertexX(quad.surf, quad.v + k), VertexY(quad.surf, quad.v + k),
                        VertexZ(quad.surf, quad.v + k)};
        };
        // Flat flares lie across the radius; radial ones contain it (corner 0 to 1 runs along it).
        if (quad.quadclass == 0) {
            // A corner whose offset from the centre has no part along the radius lies in the
            // tangent plane. Corners 0 and 2 are opposite each other, so both halves of the quad
            // are covered.
            EXPECT_NEAR((corner(0) - centre).Dot(dir), 0, 1e-4);
            EXPECT_NEAR((corner(2) - centre).Dot(dir), 0, 1e-4);
            // The size comes from three nested draws. The last one starts at 0.025, and the first
            // caps the chain at 0.2 for a star that is not a giant.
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
    // Without this check the test could pass without ever entering the radial branch.
    EXPECT_GT(checked[1], 0);
}

TEST_F(StarScene, AWolfRayetStarHidesItsRadialFlares) {
    CurrentSystem = FakeSystem("W", 696000);
    BuildStarScene();
    for (const TQuad& quad : FlareQuads) {
        if (quad.quadclass == 1) {
            EXPECT_EQ(quad.Alpha, 0);
            EXPECT_EQ(quad.scalex, 0);
            // Corners 0 and 2 are diagonal. A width of zero alone would leave them apart along the
            // radius, so equal x values show that the quad has collapsed in length too.
            EXPECT_EQ(VertexX(quad.surf, quad.v), VertexX(quad.surf, quad.v + 2));
        } else {
            EXPECT_GT(quad.scalex, 0);
        }
    }
}

TEST_F(StarScene, FlaresPlayTheirSheetAndRespawnAtTheEnd) {
    BuildStarScene();
    TQuad& quad = FlareQuads.front();
    // The first flare may have been built radial, so its class is fixed here to make the update
    // treat it as a flat one.
    quad.quadclass = 0;
    quad.ani = 16.8f;
    quad.anispeed = 0.5f;
    UpdateStarFlares(0, 0);
    // 16.8 + 0.5 = 17.3, and the whole part picks the frame. The sheet is 16 cells wide, so 17
    // falls in column 1 of row 1. Corner 3 is read because it holds the cell's own column and row.
    EXPECT_FLOAT_EQ(quad.ani, 17.3f);
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 1);  // frame 17: column 1 of row 1
    EXPECT_EQ(VertexV(quad.surf, quad.v + 3), 1);
    UpdateStarFlares(0, 0);  // frame 17 still: the same cell
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 1);
    UpdateStarFlares(0, 0);
    // The position has gone from 17.8 to 18.3, so the third update is the first to change the
    // cell.
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 2);
    // The next step reaches 128.1, past the last frame. The old x is kept to show that the flare
    // also moved.
    quad.ani = 127.6f;
    const float x = quad.x;
    UpdateStarFlares(0, 0);
    EXPECT_EQ(quad.ani, 0);  // past frame 127: a new place, from frame 0
    EXPECT_NE(quad.x, x);
    EXPECT_EQ(VertexU(quad.surf, quad.v + 3), 0);
}

TEST_F(StarScene, TheFlareUpdateWaitsFifteenMilliseconds) {
    int now = 1000;
    // The source captures a local variable by reference, so it must be removed before the test
    // returns.
    SetMillisecsSource([&now] { return now; });
    BuildStarScene();
    EXPECT_EQ(FlareUpdateTime, 1000);
    TQuad& quad = FlareQuads.front();
    const float ani = quad.ani;
    UpdateStarDetail();  // the clock has not passed FlareUpdateTime
    EXPECT_EQ(quad.ani, ani);
    now = 1001;
    UpdateStarDetail();
    // The next update is set from the current time, 1001 + 15, not from the previous due time of
    // 1000.
    EXPECT_EQ(FlareUpdateTime, 1016);
    const float once = quad.ani;
    EXPECT_NE(once, ani);
    // The clock must be strictly past the due time: at 1016 nothing moves yet, and 1017 would be
    // the first millisecond to do so.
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
        EXPECT_NEAR(StarGlow1->scale_y, 8 * k, 1e-3) << c.radii;
        EXPECT_NEAR(StarGlow2->scale_x, 16 * k * c.fade * c.fade, 0.02 * 16 * k) << c.radii;
        // The fade f of the glow's place on the screen, a = the fade by the distance.
        const float f = EdgeFade(StarGlow2, c.fade);
        EXPECT_NEAR(StarGlow2->scale_x, 16 * k * f, 1e-4 * k) << c.radii;
        EXPECT_NEAR(StarGlow2->scale_y, 16 * k * f, 1e-4 * k) << c.radii;
        EXPECT_NEAR(StarGlow1->alpha, 2 * EdgeFade(StarGlow1, c.fade), 1e-5) << c.radii;
        EXPECT_NEAR(CoronaRing2->alpha, 1 / c.radii / 2, 1e-4) << c.radii;
        const double d = (c.radii + 1) * r;
        EXPECT_NEAR(CoronaRing1->LocalScale().x, d / std::sqrt(d * d - r * r), 1e-4) << c.radii;
    }
}

TEST_F(StarScene, InsideTheStarTheCoronaKeepsTheStarsSize) {
    BuildStarScene();
    // Half a radius from the centre, the root in the corona formula would be of a negative number
    // and the scale NaN. The distance from the surface is negative too, so the alphas must stop at
    // 1.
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
    // Close above it too: k is the distance / 1000.
    CameraAtDistance(0.5f);
    UpdateStarDetail();
    EXPECT_NEAR(StarGlow2->scale_x, 16 * 0.0005f * EdgeFade(StarGlow2, 1), 1e-6);
    EXPECT_GT(StarGlow2->scale_x, 0.0075f);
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
    // Off the centre: nx and ny from the projected place, each on its own axis.
    for (const auto& [x, y, k] : {std::tuple{0.6f, -0.3f, 0.5f}, std::tuple{-0.2f, 0.4f, 1.0f},
                                  std::tuple{0.9f, 0.2f, 0.25f}}) {
        PositionEntity(sprite, x, y, 0);
        const float f = EdgeFade(sprite, k);
        EXPECT_NEAR(FadeSpriteAtScreenEdge(sprite, MainCam->cam, k), f, 1e-6) << x << "," << y;
        EXPECT_NEAR(sprite->alpha, 2 * f, 2e-6);
    }
    // A range of width 0 (k = the screen width) at the corner: 0 / 0 is not a number and
    // becomes -1, so f = (k - 1) x (k - 1).
    PositionEntity(sprite, 0, 0, -10);
    const float k = static_cast<float>(ScreenWidth);
    EXPECT_FLOAT_EQ(FadeSpriteAtScreenEdge(sprite, MainCam->cam, k), (k - 1) * (k - 1));
}

TEST_F(StarScene, TheFlaresKeepUpdatingAcrossTheClocksWrap) {
    // The first start carries the clock past INT_MAX into negative values, the second carries it
    // from negative values through zero. ClockAdvance does the adding because plain signed
    // overflow is undefined in C++.
    for (const int start : {INT_MAX - 20, -20}) {
        int now = start;
        SetMillisecsSource([&now] { return now; });
        BuildStarScene();
        int updates = 0;
        for (int step = 0; step < 20; ++step) {
            now = ClockAdvance(now, 4);
            const int due = FlareUpdateTime;
            UpdateStarDetail();
            // A changed due time is the sign that an update ran.
            if (FlareUpdateTime != due) {
                ++updates;
                EXPECT_EQ(FlareUpdateTime, ClockAdvance(now, 15)) << start;
            }
        }
        // Relative to the start, updates run at 4, 20, 36, 52 and 68 ms. After the one at 4 the
        // next is due at 19, which the step to 20 is the first to pass.
        EXPECT_EQ(updates, 5) << start << ": every fourth step of 4 ms passes the 15 ms wait";
        SetMillisecsSource(nullptr);
    }
}

// The order of the random draws is behaviour: the same seed must give the same flares.
class FlareDraws : public StarScene {
  protected:
    // The scene with its first four flares of class 0, 1, 1 and 0 (0.95 is not above 0.95),
    // their start frames and speeds.
    void BuildWithFirstFlares() {
        // Each group of three is class, start frame and speed. The script is local to this helper,
        // so a test sets up its own afterwards. Building also respawns every flare, so tests must
        // set any frame or speed they depend on.
        ScriptedRandom build({0.2, 5, 0.6, 0.96, 7, 0.3, 0.99, 0, 0.4, 0.95, 128, 0.7});
        BuildStarScene();
        const std::vector<Draw> first(build.draws.begin(), build.draws.begin() + 12);
        EXPECT_EQ(first, (std::vector<Draw>{RealCall(0, 1), IntCall(0, 128), RealCall(0.5, 0.75),
                                            RealCall(0, 1), IntCall(0, 128), RealCall(0.25, 0.75),
                                            RealCall(0, 1), IntCall(0, 128), RealCall(0.25, 0.75),
                                            RealCall(0, 1), IntCall(0, 128), RealCall(0.5, 0.75)}));
        ASSERT_EQ((std::array{FlareQuads[0].quadclass, FlareQuads[1].quadclass,
                              FlareQuads[2].quadclass, FlareQuads[3].quadclass}),
                  (std::array{0, 1, 1, 0}));
    }

    // Where a flare respawns: (x, y, z) drawn in [-100, 100), then 0.9 .. 1.1 per colour.
    static std::vector<Draw> PlaceAndColour() {
        return {RealCall(-100, 100), RealCall(-100, 100), RealCall(-100, 100),
                RealCall(0.9, 1.1),  RealCall(0.9, 1.1),  RealCall(0.9, 1.1)};
    }
    static void Append(std::vector<Draw>& to, const std::vector<Draw>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
};

TEST_F(FlareDraws, TheSceneDrawsClassFrameAndSpeedPerFlareThenRespawnsEveryOne) {
    ScriptedRandom random;
    BuildStarScene();
    ASSERT_EQ(FlareQuads.size(), 10000u);
    // Three draws per flare while building, then thirteen per flare for the respawn under init.
    ASSERT_EQ(random.draws.size(), 10000u * 3 + 10000u * 13);
    for (std::size_t i = 0; i < FlareQuads.size(); ++i) {
        const double speedFrom = FlareQuads[i].quadclass == 0 ? 0.5 : 0.25;
        ASSERT_EQ(random.draws[3 * i], RealCall(0, 1)) << i;
        ASSERT_EQ(random.draws[3 * i + 1], IntCall(0, 128)) << i;
        ASSERT_EQ(random.draws[3 * i + 2], RealCall(speedFrom, 0.75)) << i;
        ASSERT_EQ(random.draws[30000 + 13 * i], IntCall(0, 128)) << "the start frame first, " << i;
    }
}

TEST_F(FlareDraws, BuildingDrawsTheClassFirstAndAboveNinetyFivePercentIsRadial) {
    BuildWithFirstFlares();
    EXPECT_EQ(FlareQuads[0].mesh, FlareMesh1);
    EXPECT_EQ(FlareQuads[1].mesh, FlareMesh2);
    EXPECT_EQ(FlareQuads[1].surf, FlareSurface2);
}

// Under init every flare draws a start frame, then its place, colour, speed, nested size (the
// innermost draw first, each bounding the next), alpha and, for a flat flare, its roll; a
// radial flare draws whether its size triples instead of a roll.
TEST_F(FlareDraws, ARespawnUnderInitDrawsInAFixedOrderWithTheSizeInnermostFirst) {
    for (const int giant : {0, 1}) {
        SCOPED_TRACE(giant ? "giant" : "not a giant");
        BuildWithFirstFlares();
        CurrentSystem->Giant = giant;
        // Known old speeds are needed because the update adds them to the new start frames, as the
        // checks on ani below show.
        FlareQuads[0].anispeed = 0.6f;
        FlareQuads[1].anispeed = 0.3f;
        // A giant doubles the upper bound of the first size draw. The literals are floats widened
        // to double, so they match the recorded bounds bit for bit; a plain 0.2 would not.
        const double flatTop = giant ? 0.4f : 0.2f, radialTop = giant ? 0.32f : 0.16f;
        ScriptedRandom random({
            9,   30, -40, 120, 0.9, 1.0, 1.1, 0.55, 0.15, 0.08, 0.04, 0.2,   90,   // flat
            128, 1,  0,   0,   1,   1,   1,   0.5,  0.1,  0.05, 0.03, 0.999, 0.7,  // radial
            0,   0,  0,   -1,  1,   1,   1,   0.3,  0.12, 0.06, 0.05, 0.995, 0.6,  // radial
        });
        UpdateStarFlares(0, 1);
        std::vector<Draw> want{IntCall(0, 128)};
        Append(want, PlaceAndColour());
        // The scripted sizes 0.15 and 0.08 return as the upper bounds of the two draws after them,
        // and the last draw, 0.04, becomes the flare's scalex.
        Append(want, {RealCall(0.5, 0.75), RealCall(0.1, flatTop), RealCall(0.05, 0.15),
                      RealCall(0.025, 0.08), RealCall(0.125, 0.25), RealCall(0, 360)});
        // The two radial flares differ in their first size draw. The scripted second draw is half
        // of it in both rows, 0.05 and 0.06, hence inner / 2.
        for (const double inner : {0.1, 0.12}) {
            Append(want, {IntCall(0, 128)});
            Append(want, PlaceAndColour());
            Append(want, {RealCall(0.25, 0.75), RealCall(0.08, radialTop), RealCall(0.04, inner),
                          RealCall(0.02, inner / 2), RealCall(0, 1), RealCall(0.5, 1.0)});
        }
        ASSERT_GE(random.draws.size(), want.size());
        // Only the draws of the first three flares are compared, 39 in all; the remaining flares
        // draw after them.
        EXPECT_EQ(std::vector<Draw>(random.draws.begin(), random.draws.begin() + want.size()),
                  want);

        const TQuad& flat = FlareQuads[0];
        EXPECT_EQ(flat.ani, 9 + 0.6f) << "the start frame plus the speed it had";
        EXPECT_EQ(flat.anispeed, 0.55f);
        EXPECT_EQ((std::array{flat.RGB[0], flat.RGB[1], flat.RGB[2]}),
                  (std::array{115, 80, 44}));  // 128 x 0.9, 80 x 1.0, 40 x 1.1, truncated
        EXPECT_EQ(flat.scalex, 0.04f);
        EXPECT_EQ(flat.Alpha, 0.2f);
        // The drawn place (30, -40, 120) has length 130, and it is scaled to length 1.001.
        EXPECT_NEAR(flat.x, 1.001 * 30 / 130, 1e-6);
        EXPECT_NEAR(flat.z, 1.001 * 120 / 130, 1e-6);
        const TQuad& tripled = FlareQuads[1];
        // A start frame of 128 is already past the sheet, yet under init the flare keeps it and
        // does not respawn again in the same update.
        EXPECT_EQ(tripled.ani, 128 + 0.3f);
        EXPECT_EQ(tripled.scalex, 0.03f * 3) << "above 0.995 the size triples";
        EXPECT_EQ(tripled.Alpha, 0.7f);
        EXPECT_NEAR(tripled.x, 1.001, 1e-6);
        EXPECT_EQ(FlareQuads[2].scalex, 0.05f) << "0.995 itself does not triple";
        EXPECT_NEAR(FlareQuads[2].z, -1.001, 1e-6);
        // Empties the list so that the giant round builds its flares from scratch.
        FlareQuads.clear();
    }
}

// Without init only the flares past their sheet's end respawn, from frame 0 and with no start
// frame drawn.
TEST_F(FlareDraws, AnUpdateRespawnsOnlyTheFlaresPastTheirLastFrame) {
    BuildWithFirstFlares();
    // With frame and speed at zero no flare can reach the end of its sheet, so only those set
    // below can respawn and add draws.
    for (TQuad& quad : FlareQuads) quad.ani = quad.anispeed = 0;
    // 127.5 + 0.5 is exactly 128 and already counts as past the end. Flare 2 reaches 128.15, while
    // flare 1 has no speed and stays at 127.9.
    FlareQuads[0].ani = 127.5f;
    FlareQuads[0].anispeed = 0.5f;
    FlareQuads[2].ani = 127.9f;
    FlareQuads[2].anispeed = 0.25f;
    FlareQuads[1].ani = 127.9f;  // stays within the sheet
    ScriptedRandom random({
        -20, 50, 70, 1, 1, 1, 0.6, 0.11, 0.06, 0.03, 0.15, 180,  // flat
        5,   5,  5,  1, 1, 1, 0.4, 0.09, 0.05, 0.03, 0.1,  0.8,  // radial
    });
    UpdateStarFlares(0, 0);
    std::vector<Draw> want = PlaceAndColour();
    Append(want, {RealCall(0.5, 0.75), RealCall(0.1, 0.2f), RealCall(0.05, 0.11),
                  RealCall(0.025, 0.06), RealCall(0.125, 0.25), RealCall(0, 360)});
    Append(want, PlaceAndColour());
    Append(want, {RealCall(0.25, 0.75), RealCall(0.08, 0.16f), RealCall(0.04, 0.09),
                  RealCall(0.02, 0.05), RealCall(0, 1), RealCall(0.5, 1.0)});
    // The whole list is compared, so one extra draw from any other flare would fail the test.
    EXPECT_EQ(random.draws, want);
    // Unlike under init, no speed is added after the respawn: the frame is exactly 0 and the new
    // speed first counts in the next update.
    EXPECT_EQ(FlareQuads[0].ani, 0);
    EXPECT_EQ(FlareQuads[0].anispeed, 0.6f);
    EXPECT_EQ(FlareQuads[2].ani, 0);
    EXPECT_EQ(FlareQuads[1].ani, 127.9f);
}

}  // namespace
