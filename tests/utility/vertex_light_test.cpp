#include "utility/vertex_light.h"

#include <gtest/gtest.h>

#include <array>

#include "mesh_builders.h"
#include "platform/kit/entity.h"

namespace {

class VertexLight : public MeshTest {
  protected:
    // One vertex at the origin with its normal straight up, coloured 128 (through which the
    // "Overlay" blend passes a lit value of 127 or 255 unchanged) and alpha 0.5.
    std::shared_ptr<TSurface> OneVertex(float x = 0, float y = 0, float z = 0) {
        mesh_ = CreateMesh();
        auto s = CreateSurface(mesh_);
        AddTestVertex(s, {x, y, z, 0, 1, 0});
        VertexColor(s, 0, 128, 128, 128, 0.5f);
        return s;
    }
    static std::array<float, 4> Colour(const std::shared_ptr<TSurface>& s, int v = 0) {
        return {VertexRed(s, v), VertexGreen(s, v), VertexBlue(s, v), VertexAlpha(s, v)};
    }

    std::shared_ptr<TMesh> mesh_;
};

// With a range so large that w is 1, the colour shows the direction t from the light in the
// vertex's frame: a light level with the vertex gives t = (0, 0, -1), one above (0, -1, 0), one
// below (0, 1, 0). The ambient floor raises blue only (200 over 128 blends to 201).
TEST_F(VertexLight, TheColourShowsTheLightsDirectionInTheVertexFrame) {
    struct Case {
        float x, y, z;
        int ambient;
        std::array<float, 4> colour;
    };
    for (const Case& c :
         {Case{0, 0, 3, 0, {127, 127, 255, 1}}, Case{-3, 0, 0, 0, {127, 127, 255, 1}},
          Case{0, 3, 0, 0, {127, 0, 127, 1}}, Case{0, 3, 0, 200, {127, 0, 201, 1}},
          Case{0, -3, 0, 0, {127, 255, 127, 1}}}) {
        auto s = OneVertex();
        auto light =
            BakeVertexLight(mesh_, 0, c.x, c.y, c.z, 1e30f, c.ambient, 255, 255, 255, 1, 0);
        EXPECT_EQ(light, nullptr);
        EXPECT_EQ(Colour(s), c.colour) << c.x << " " << c.y << " " << c.z << " " << c.ambient;
    }
    EXPECT_EQ(WorldRoot().Children().size(), 5u) << "the spheres and pivots are gone";
}

// The vertex frame stands on the normal: pitched by |atan2(nz, ny)|, with the yaw that turned it
// towards the light and no roll. A light along the normal (0, 1, 1) is straight above in that
// frame, t = (0, -1, 0), as the light above a flat vertex is. One level with the vertex, 45
// degrees off the normal, gives t = (0, -1/sqrt 2, -1/sqrt 2): G = 255 - 1.7071 * 127.5 = 37.3,
// B = 217.7, which the "Overlay" over 128 lifts to 218.
TEST_F(VertexLight, TheVertexFrameStandsOnATiltedNormal) {
    struct Case {
        const char* what;
        float nx, ny, nz;
        float lx, ly, lz;
        float meshPitch;
        std::array<float, 4> colour;
    };
    const std::array<float, 4> aboveFrame{127, 0, 127, 1}, offNormal{127, 37, 218, 1};
    for (const Case& c : {
             Case{"the light along the normal", 0, 1, 1, 0, 3, 3, 0, aboveFrame},
             Case{"the light 45 degrees off the normal", 0, 1, 1, 0, 0, 3, 0, offNormal},
             Case{"a normal leaning sideways adds no roll", 1, 1, 1, 0, 0, 3, 0, offNormal},
             Case{"the yaw towards the light stays", 0, 1, 1, 3, 0, 3, 0, offNormal},
             Case{"the pitch is the angle's absolute value", 0, 1, -1, 0, 0, 3, 0, offNormal},
             Case{"the normal in world space", 0, 1, 0, 0, 3, 3, 45, aboveFrame},
             Case{"the normal in world space, off it", 0, 1, 0, 0, 0, 3, 45, offNormal},
         }) {
        mesh_ = CreateMesh();
        RotateEntity(mesh_, c.meshPitch, 0, 0);  // pitch 45 turns +y onto (0, 1, 1) / sqrt 2
        auto s = CreateSurface(mesh_);
        AddTestVertex(s, {0, 0, 0, c.nx, c.ny, c.nz});
        VertexColor(s, 0, 128, 128, 128, 0.5f);
        BakeVertexLight(mesh_, 0, c.lx, c.ly, c.lz, 1e30f, 0, 255, 255, 255, 1, 0);
        EXPECT_EQ(Colour(s), c.colour) << c.what;
    }
}

TEST_F(VertexLight, HalfTheRangeAwayWeighsThreeQuarters) {
    auto s = OneVertex();
    BakeVertexLight(mesh_, 0, 0, 0, 5, 10, 0, 255, 255, 255, 1, 0);
    // R = G = 255 - 127.5 * 0.75 = 159.375, B = 2 * 127.5 * 0.75 = 191.25, each over 128.
    EXPECT_EQ(Colour(s), (std::array<float, 4>{160, 160, 192, 1}));
}

TEST_F(VertexLight, TheRangeIsMeasuredFromAPointALittleNearerTheLight) {
    auto inside = OneVertex(0, 0, -10.05f);
    BakeVertexLight(mesh_, 0, 0, 0, 0, 10, 0, 255, 255, 255, 1, 0);
    EXPECT_EQ(Colour(inside)[3], 1.0f) << "10.05 away: d = 9.95 is within range";
    auto outside = OneVertex(0, 0, -10.2f);
    BakeVertexLight(mesh_, 0, 0, 0, 0, 10, 0, 255, 255, 255, 1, 0);
    EXPECT_EQ(Colour(outside), (std::array<float, 4>{128, 128, 128, 0.5f}));
    auto justOutside = OneVertex(0, 0, -10.15f);
    BakeVertexLight(mesh_, 0, 0, 0, 0, 10, 0, 255, 255, 255, 1, 0);
    EXPECT_EQ(Colour(justOutside)[3], 0.5f) << "10.15 away: d = 10.05 is not";
    // d exactly the range is out of it.
    auto onTheRange = OneVertex(0, 0, -2.5f);
    BakeVertexLight(mesh_, 0, 0, 0, 0, 2.5f - 0.1f, 0, 255, 255, 255, 1, 0);
    EXPECT_EQ(Colour(onTheRange)[3], 0.5f) << "d = 2.4";
}

TEST_F(VertexLight, ShadowsLightOnlyWhatThePickReachesFirst) {
    // A floor of two triangles at y = 0 and, above its second half, a roof at y = 2.
    mesh_ = CreateMesh();
    auto floor = AddTestSurface(
        mesh_, {{-4, 0, -4, 0, 1, 0}, {4, 0, -4, 0, 1, 0}, {4, 0, 4, 0, 1, 0}, {-4, 0, 4, 0, 1, 0}},
        {{0, 2, 1}, {0, 3, 2}});
    auto roof = CreateMesh();
    AddTestSurface(roof, {{-10, 2, 0}, {10, 2, 0}, {10, 2, 10}, {-10, 2, 10}},
                   {{0, 2, 1}, {0, 3, 2}});
    for (int v = 0; v < 4; ++v) VertexColor(floor, v, 128, 128, 128, 0.5f);
    const std::array<float, 4> unlit{128, 128, 128, 0.5f};

    BakeVertexLight(mesh_, 1, 0, 5, 0, 100, 0, 255, 255, 255, 1, 0);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Colour(floor, v), unlit) << "nothing pickable: " << v;

    EntityPickMode(mesh_, 2);
    EntityPickMode(roof, 2);
    BakeVertexLight(mesh_, 2, 0, 5, 0, 100, 0, 255, 255, 255, 1, 0);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Colour(floor, v), unlit) << "shadows 2: " << v;

    auto light = BakeVertexLight(mesh_, 1, 0, 5, 0, 100, 0, 255, 255, 255, 1, 1);
    ASSERT_TRUE(light);
    EXPECT_FLOAT_EQ(EntityY(light, 1), 5);
    EXPECT_EQ(light->fx, 1);
    EXPECT_EQ(Colour(floor, 0)[3], 1.0f) << "the pick meets the floor at the vertex";
    EXPECT_EQ(Colour(floor, 1)[3], 1.0f);
    EXPECT_EQ(Colour(floor, 2), unlit) << "behind the roof";
    EXPECT_EQ(Colour(floor, 3), unlit);
}

}  // namespace
