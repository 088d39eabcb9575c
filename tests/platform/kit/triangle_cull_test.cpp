// The triangle cull on its own: which triangles a view cannot see, and which closed surfaces
// hide what lies behind them.
#include "platform/kit/triangle_cull.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Eye space straight through: the camera at the origin looking down -z, 90 degrees across a
// square viewport of 100 pixels.
const CullView kView{1, 100, 1, 1, 100, 100};
const Affine kEye{};

struct Mesh {
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;

    void Triangle(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c) {
        const auto first = static_cast<std::uint32_t>(positions.size() / 3);
        for (const auto& p : {a, b, c}) positions.insert(positions.end(), p.begin(), p.end());
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
    // A square facing +z (towards the eye) at depth z, centred on (x, y), of half-size h.
    void Square(float x, float y, float z, float h) {
        Triangle({x - h, y - h, z}, {x + h, y - h, z}, {x + h, y + h, z});
        Triangle({x - h, y - h, z}, {x + h, y + h, z}, {x - h, y + h, z});
    }
};

std::size_t Kept(const Mesh& mesh, CullRules rules, std::vector<Occluder> occluders = {},
                 const CullView& view = kView) {
    std::vector<std::uint32_t> kept;
    KeepVisibleTriangles(mesh.positions, mesh.indices, kEye, view, rules, occluders, kept);
    return kept.size() / 3;
}

TEST(TriangleCull, LeavesOutWhatIsOutsideTheView) {
    struct Case {
        const char* name;
        std::array<float, 3> a, b, c;
        bool kept;
    } cases[] = {
        {"in the middle", {-1, -1, -5}, {1, -1, -5}, {0, 1, -5}, true},
        {"right of the view", {6, -1, -5}, {8, -1, -5}, {7, 1, -5}, false},
        {"across the right edge", {4, -1, -5}, {8, -1, -5}, {7, 1, -5}, true},
        {"above the view", {-1, 6, -5}, {1, 6, -5}, {0, 8, -5}, false},
        {"behind the eye", {-1, -1, 5}, {1, -1, 5}, {0, 1, 5}, false},
        {"before the near plane",
         {-0.1f, -0.1f, -0.5f},
         {0.1f, -0.1f, -0.5f},
         {0, 0.1f, -0.5f},
         false},
        {"through the near plane", {-1, -1, -0.5f}, {1, -1, -5}, {0, 1, -5}, true},
        {"beyond the far plane", {-50, -50, -200}, {50, -50, -200}, {0, 50, -200}, false},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.Triangle(c.a, c.b, c.c);
        EXPECT_EQ(Kept(mesh, {}), c.kept ? 1u : 0u) << c.name;
    }
}

TEST(TriangleCull, LeavesOutBackFacesOnlyWhenTheyAreCulled) {
    Mesh front, back;
    // Clockwise on screen is the front.
    front.Triangle({-1, -1, -5}, {0, 1, -5}, {1, -1, -5});
    back.Triangle({-1, -1, -5}, {1, -1, -5}, {0, 1, -5});
    EXPECT_EQ(Kept(front, {.back_faces = true}), 1u);
    EXPECT_EQ(Kept(back, {.back_faces = true}), 0u);
    EXPECT_EQ(Kept(back, {}), 1u);
}

TEST(TriangleCull, LeavesOutFilledTrianglesBetweenPixelCentres) {
    // At depth 5 one pixel is a tenth of a unit; pixel centres sit at odd twentieths.
    Mesh between, onCentre, sliver, corner;
    between.Triangle({0.01f, 0.01f, -5}, {0.04f, 0.01f, -5}, {0.01f, 0.04f, -5});
    onCentre.Triangle({0.03f, 0.03f, -5}, {0.07f, 0.03f, -5}, {0.03f, 0.07f, -5});
    // Long and thin: between centres across, over many of them along.
    sliver.Triangle({-2, 0.01f, -5}, {2, 0.01f, -5}, {2, 0.02f, -5});
    EXPECT_EQ(Kept(between, {.fill = true}), 0u);
    EXPECT_EQ(Kept(between, {}), 1u) << "lines and points reach past pixel centres";
    EXPECT_EQ(Kept(onCentre, {.fill = true}), 1u);
    EXPECT_EQ(Kept(sliver, {.fill = true}), 0u);
    // Its bounding box holds a centre, the triangle passes it by.
    corner.Triangle({0.02f, 0.1f, -5}, {0.1f, 0.1f, -5}, {0.1f, 0.02f, -5});
    EXPECT_EQ(Kept(corner, {.fill = true}), 0u);
}

// A cube of half-size h around (0, 0, z), every face turned outwards, each with corners of
// its own as a kit mesh has them.
Mesh Cube(float z, float h, bool open = false, bool inward = false) {
    Mesh mesh;
    const auto corner = [&](int axis, float side, float u, float v) {
        std::array<float, 3> p{};
        p[axis] = side * h;
        p[(axis + 1) % 3] = u * h;
        p[(axis + 2) % 3] = v * h;
        p[2] += z;
        return p;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            if (open && axis == 2 && side > 0) continue;
            auto a = corner(axis, side, -1, -1), b = corner(axis, side, 1, -1),
                 c = corner(axis, side, 1, 1), d = corner(axis, side, -1, 1);
            if ((side < 0) != inward) std::swap(b, d);
            mesh.Triangle(a, b, c);
            mesh.Triangle(a, c, d);
        }
    return mesh;
}

std::optional<SurfaceBall> BallOf(const Mesh& mesh) {
    const SurfaceGeometry part{mesh.positions, mesh.indices};
    return InscribedBall(std::span(&part, 1));
}

TEST(InscribedBall, IsFoundOnlyInsideClosedOutwardSurfaces) {
    const auto ball = BallOf(Cube(0, 2));
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->centre.x, 0, 1e-9);
    EXPECT_NEAR(ball->centre.z, 0, 1e-9);
    EXPECT_NEAR(ball->inner, 2, 1e-9);
    EXPECT_NEAR(ball->outer, 2 * std::sqrt(3.0), 1e-9);
    EXPECT_FALSE(BallOf(Cube(0, 2, true))) << "one face missing";
    EXPECT_FALSE(BallOf(Cube(0, 2, false, true))) << "faces turned inwards";
    EXPECT_FALSE(BallOf(Mesh{})) << "nothing";
}

TEST(InscribedBall, JoinsSurfacesWhoseSeamsDifferInTheLastBits) {
    const Mesh cube = Cube(0, 1);
    // Each face a surface of its own, the second set of faces nudged by an ulp.
    std::vector<Mesh> faces(6);
    for (std::size_t f = 0; f < 6; ++f)
        for (std::size_t k = 0; k < 6; ++k) {
            const std::uint32_t index = cube.indices[6 * f + k];
            faces[f].positions.insert(faces[f].positions.end(), cube.positions.begin() + 3 * index,
                                      cube.positions.begin() + 3 * index + 3);
            if (f >= 3) faces[f].positions.back() = std::nextafter(faces[f].positions.back(), 2.0f);
            faces[f].indices.push_back(static_cast<std::uint32_t>(k));
        }
    std::vector<SurfaceGeometry> parts;
    for (const Mesh& face : faces) parts.push_back({face.positions, face.indices});
    EXPECT_TRUE(InscribedBall(parts));
    parts.pop_back();
    EXPECT_FALSE(InscribedBall(parts));
}

TEST(Occluder, HidesOnlyWhatLiesWhollyBehindIt) {
    const auto ball = BallOf(Cube(-20, 2));
    ASSERT_TRUE(ball);
    const auto occluder = OccluderInView(*ball, kEye, kView, 24);
    ASSERT_TRUE(occluder);
    EXPECT_LT(occluder->radius, 2);
    EXPECT_GT(occluder->radius, 1.9);
    EXPECT_EQ(occluder->cut_radius, 0);

    Mesh behind, beside, acrossTheEdge, inFront;
    behind.Square(0, 0, -30, 1);
    beside.Square(8, 0, -30, 1);
    acrossTheEdge.Square(3, 0, -30, 1);
    inFront.Square(0, 0, -15, 1);
    const CullRules tested{.depth_tested = true};
    EXPECT_EQ(Kept(behind, tested, {*occluder}), 0u);
    EXPECT_EQ(Kept(behind, {}, {*occluder}), 2u) << "not depth tested";
    EXPECT_EQ(Kept(beside, tested, {*occluder}), 2u);
    EXPECT_EQ(Kept(acrossTheEdge, tested, {*occluder}), 2u);
    EXPECT_EQ(Kept(inFront, tested, {*occluder}), 2u);
}

TEST(Occluder, IsNoneWhereItsFrontCannotBeTrusted) {
    const auto ball = BallOf(Cube(0, 2));
    ASSERT_TRUE(ball);
    struct Case {
        const char* name;
        Affine eye;
        CullView view;
        int depthBits;
    } cases[] = {
        {"eye inside", Affine{Mat3{}, {0, 0, -1}}, kView, 24},
        {"stretched", Affine{Mat3::Scale({1, 2, 1}), {0, 0, -20}}, kView, 24},
        {"no depth precision", Affine{Mat3{}, {0, 0, -90}}, {1, 100, 1, 1, 100, 100}, 4},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(OccluderInView(*ball, c.eye, c.view, c.depthBits)) << c.name;
}

TEST(Occluder, KeepsWhatIsSeenThroughTheCutOfTheNearPlane) {
    // The ball that holds the cube reaches the near plane: rays through the cut may see no
    // front face of it.
    const auto ball = BallOf(Cube(0, 2));
    ASSERT_TRUE(ball);
    const auto occluder = OccluderInView(*ball, Affine{Mat3{}, {0, 0, -4}}, kView, 24);
    ASSERT_TRUE(occluder);
    EXPECT_NEAR(occluder->cut_radius, std::sqrt(12.0 - 9.0), 1e-3);

    // A small cut, to tell the triangles through it from those beside it.
    const Occluder cut{{0, 0, -10}, 3, 0, 0, 0.05};
    Mesh throughCut, besideCut;
    throughCut.Square(0, 0, -20, 0.5f);
    besideCut.Square(3, 0, -20, 0.5f);
    const CullRules tested{.depth_tested = true};
    EXPECT_EQ(Kept(throughCut, tested, {cut}), 2u);
    EXPECT_EQ(Kept(besideCut, tested, {cut}), 0u);
}

}  // namespace
