#include "utility/asteroid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/kit/kit_test_support.h"

namespace {

struct Vec {
    float x, y, z;
};

Vec Sub(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(Vec a) {
    return std::sqrt(Dot(a, a));
}
// The order of the operands sets the sign: (1,0,0) x (0,1,0) is (0,0,1), and swapped it is
// (0,0,-1). The check of the triangles' fronts depends on it.
Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

class Asteroid : public FreshWorld {
  protected:
    void SetUp() override {
        // The base runs first here and last in TearDown, so the pivot, camera and mesh are made in
        // the new world and the shared state is dropped before that world goes.
        FreshWorld::SetUp();
        TAsteroid::AsteroidList.clear();
        AsteroidPivot = CreatePivot();
        camera = CreateCamera();
        mesh = CreateMesh();
        surface = CreateSurface(mesh);
    }
    void TearDown() override {
        TAsteroid::AsteroidList.clear();
        AsteroidPivot.reset();
        FreshWorld::TearDown();
    }
    // Leaves Add to the test, so that fields can be set before the quad is built. Tests hold this
    // reference while they make further asteroids, so New must hand out one that stays valid as
    // the list grows.
    TAsteroid& NewAsteroid() {
        TAsteroid& a = TAsteroid::New();
        a.mesh = mesh;
        a.surf = surface;
        a.Camera = camera;
        return a;
    }
    // Here i is 0 to 3 within the asteroid's own quad; adding v turns it into an index of the
    // shared surface.
    Vec Corner(const TAsteroid& a, int i) const {
        return {VertexX(a.surf, a.v + i), VertexY(a.surf, a.v + i), VertexZ(a.surf, a.v + i)};
    }
    Vec Normal(const TAsteroid& a, int i) const {
        return {VertexNX(a.surf, a.v + i), VertexNY(a.surf, a.v + i), VertexNZ(a.surf, a.v + i)};
    }

    std::shared_ptr<TCamera> camera;
    std::shared_ptr<TMesh> mesh;
    std::shared_ptr<TSurface> surface;
};

TEST_F(Asteroid, ANewAsteroidHasTheDefaultsAndJoinsTheList) {
    TAsteroid& a = TAsteroid::New();
    EXPECT_EQ(TAsteroid::AsteroidList.size(), 1u);
    EXPECT_EQ(TAsteroid::AsteroidList.back().get(), &a);
    const float zeros[] = {a.x,   a.y,   a.z,   a.dx,  a.dy,  a.dz,  a.rotation, a.rotationspeed,
                           a.d,   a.VX0, a.VX1, a.VX2, a.VX3, a.VY0, a.VY1,      a.VY2,
                           a.VY3, a.VZ0, a.VZ1, a.VZ2, a.VZ3};
    for (float value : zeros) EXPECT_EQ(value, 0.0f);
    EXPECT_EQ((std::array{a.R, a.G, a.B}), (std::array{255, 255, 255}));
    EXPECT_EQ(a.A, 1.0f);
    EXPECT_EQ(a.Scale, 0.1f);
    EXPECT_EQ((std::array{a.v, a.id, a.updated, a.updatedist, a.updatenorm, a.Hidden}),
              (std::array{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a.ROWS, 1);
    EXPECT_FALSE(a.mesh || a.surf || a.Camera);
}

TEST_F(Asteroid, TheCellOfTheIdCoversItsShareOfTheSheet) {
    struct Case {
        int rows, id;
        float left, right, top, bottom;
    };
    // The column is id mod ROWS and the row id / ROWS, each cell 1 / ROWS wide. For 4 rows, id 6
    // gives column 2 and row 1, so U runs from 0.5 to 0.75 and V from 0.25 to 0.5.
    const Case cases[] = {
        {1, 0, 0, 1, 0, 1},                              // the whole texture
        {4, 6, 0.5f, 0.75f, 0.25f, 0.5f},                // column 2, row 1
        {3, 4, 1 / 3.0f, 2 / 3.0f, 1 / 3.0f, 2 / 3.0f},  // a real division, not 0
        {4, 15, 0.75f, 1, 0.75f, 1},
        {0, 2, 0, 1, 2, 3},  // no rows counts as one: cells below one another
        {-3, 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ROWS " << c.rows << ", id " << c.id);
        TAsteroid& a = NewAsteroid();
        a.ROWS = c.rows;
        a.id = c.id;
        a.Add();
        // q0 right-top, q1 right-bottom, q2 left-bottom, q3 left-top.
        const std::array<std::array<float, 2>, 4> want = {
            {{c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}, {c.left, c.top}}};
        // The cases share one surface, so each reads from its own v and not from vertex 0.
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(VertexU(surface, a.v + i), want[i][0]) << "corner " << i;
            EXPECT_FLOAT_EQ(VertexV(surface, a.v + i), want[i][1]) << "corner " << i;
        }
    }
}

TEST_F(Asteroid, ADefaultAsteroidIsAWhiteQuadFacingTheCamera) {
    PositionEntity(camera, 0, 0, -10);
    TAsteroid& a = NewAsteroid();
    a.Add();
    EXPECT_EQ(a.v, 0);
    EXPECT_EQ(CountVertices(surface), 4);
    EXPECT_EQ(CountTriangles(surface), 2);
    EXPECT_EQ(TriangleVertex(surface, 0, 2), 2);
    EXPECT_EQ(TriangleVertex(surface, 1, 2), 3);
    // d holds the distance to the camera, which stands 10 in front of the origin.
    EXPECT_FLOAT_EQ(a.d, 10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(VertexRed(surface, i), 255);
        EXPECT_FLOAT_EQ(VertexAlpha(surface, i), 1);
        EXPECT_NEAR(Corner(a, i).z, 0, 1e-6f) << "in the plane facing the camera";
    }
    EXPECT_NEAR(Length(Sub(Corner(a, 1), Corner(a, 0))), 0.2f, 1e-6f) << "edge 2 x Scale";
    EXPECT_NEAR(Length(Sub(Corner(a, 2), Corner(a, 1))), 0.2f, 1e-6f);
    // Half the diagonal of a square with edge 0.2.
    EXPECT_NEAR(Length(Corner(a, 0)), 0.1f * std::sqrt(2.0f), 1e-6f) << "centred on the origin";
}

TEST_F(Asteroid, TheQuadFacesTheCameraWhereverBothAre) {
    PositionEntity(camera, 3, 4, 12);
    TAsteroid& a = NewAsteroid();
    a.x = 1, a.y = -2, a.z = 5;
    a.Scale = 2;
    // The spin turns the quad within its own plane, so the checks below must hold at any angle.
    a.rotationspeed = 30;
    a.Add();
    a.Update(1);
    const Vec centre{1, -2, 5};
    // (2, 6, 7), of length √89, about 9.43.
    const Vec toCamera = Sub(Vec{3, 4, 12}, centre);
    EXPECT_FLOAT_EQ(a.d, Length(toCamera));
    for (int i = 0; i < 4; ++i) {
        const Vec corner = Sub(Corner(a, i), centre);
        EXPECT_NEAR(Dot(corner, toCamera), 0, 1e-4f) << "corner " << i << " across the view";
        EXPECT_NEAR(Length(corner), 2 * std::sqrt(2.0f), 1e-5f);
        const Vec n = Normal(a, i);
        // The normal is as long as the product of two edges: with Scale 2 each edge is 4, so 4 * 4
        // = 16.
        EXPECT_NEAR(Length(n), 4 * 2 * 2, 1e-4f) << "4 Scale², not normalised";
        // A dot product equals the product of the lengths just when both point the same way; a
        // normal facing away would give the negative value.
        EXPECT_NEAR(Dot(n, toCamera), Length(n) * Length(toCamera), 1e-2f) << "toward the camera";
    }
    // The triangles' fronts, where (v1 - v0) x (v2 - v0) points, face the camera too.
    for (int t = 0; t < 2; ++t) {
        // TriangleVertex answers in indices of the whole surface while Corner adds v itself, so v
        // is taken off first.
        const Vec v0 = Corner(a, TriangleVertex(surface, t, 0) - a.v);
        const Vec front = Cross(Sub(Corner(a, TriangleVertex(surface, t, 1) - a.v), v0),
                                Sub(Corner(a, TriangleVertex(surface, t, 2) - a.v), v0));
        EXPECT_GT(Dot(front, toCamera), 0) << "triangle " << t;
    }
}

TEST_F(Asteroid, UpdateMovesAndSpinsAboutTheLineOfSight) {
    PositionEntity(camera, 0, 0, -10);
    TAsteroid& a = NewAsteroid();
    a.dx = 1;
    a.dz = 0.5f;
    a.rotationspeed = 90;
    a.Add();  // its Update is the first step
    EXPECT_FLOAT_EQ(a.x, 1);
    EXPECT_FLOAT_EQ(a.z, 0.5f);
    EXPECT_FLOAT_EQ(a.rotation, 90);
    const Vec before = Sub(Corner(a, 0), Vec{a.x, a.y, a.z});
    const Vec neighbour = Sub(Corner(a, 1), Vec{a.x, a.y, a.z});
    a.dx = a.dz = 0;
    a.Update(0);
    const Vec after = Sub(Corner(a, 0), Vec{a.x, a.y, a.z});
    EXPECT_FLOAT_EQ(a.rotation, 180);
    // A quarter turn more of roll turns the pivot's +x onto its +y: corner 0, at +x +y, goes to
    // -x +y, where corner 1 lay (not corner 3, the other neighbour).
    EXPECT_LT(Length(Sub(after, neighbour)), 1e-4f);
    EXPECT_GT(Length(Sub(after, before)), 0.1f);
}

TEST_F(Asteroid, TwoAsteroidsShareASurfaceWithoutTouchingEachOther) {
    PositionEntity(camera, 0, 0, -10);
    TAsteroid& first = NewAsteroid();
    first.x = -3;
    first.Add();
    TAsteroid& second = NewAsteroid();
    second.x = 3;
    second.Add();
    EXPECT_EQ(first.v, 0);
    EXPECT_EQ(second.v, 4);
    EXPECT_EQ(CountVertices(surface), 8);
    EXPECT_EQ(TAsteroid::AsteroidList.size(), 2u);

    std::array<Vec, 4> firstCorners;
    for (int i = 0; i < 4; ++i) firstCorners[i] = Corner(first, i);
    second.dy = 5;
    second.R = 10;
    second.Update(1);
    second.Hide();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Corner(first, i).x, firstCorners[i].x);
        EXPECT_FLOAT_EQ(Corner(first, i).y, firstCorners[i].y);
        EXPECT_FLOAT_EQ(VertexRed(surface, i), 255);
        EXPECT_FLOAT_EQ(Corner(second, i).x, 0) << "hidden: collapsed to the origin";
        EXPECT_FLOAT_EQ(Corner(second, i).y, 0);
        EXPECT_FLOAT_EQ(Corner(second, i).z, 0);
    }
    second.dy = 0;
    second.Update(0);
    EXPECT_NEAR(Corner(second, 0).y, 5, 0.2f) << "an update puts a hidden quad back";
    EXPECT_FLOAT_EQ(VertexRed(surface, 4), 10) << "colour changes take effect in Update";

    // The first one's normals are its own four.
    VertexNormal(surface, 4, 7, 7, 7);
    first.Update(1);
    EXPECT_FLOAT_EQ(VertexNX(surface, 4), 7);
    EXPECT_NE(VertexNZ(surface, 3), 0.0f);
}

TEST_F(Asteroid, WithoutASurfaceAddMakesOneInTheMeshAndWithoutAMeshNothing) {
    TAsteroid& a = NewAsteroid();
    a.surf = nullptr;
    a.Add();
    ASSERT_TRUE(a.surf);
    // One from SetUp and the one that Add made.
    EXPECT_EQ(CountSurfaces(mesh), 2);
    EXPECT_EQ(CountVertices(a.surf), 4);

    TAsteroid& b = NewAsteroid();
    b.surf = nullptr;
    b.mesh = nullptr;
    // With neither surface nor mesh there is nowhere to put vertices, so the three calls must
    // return without touching anything.
    b.Add();
    b.Update(1);
    b.Hide();
    EXPECT_FALSE(b.surf);
}

TEST_F(Asteroid, NothingIsWrittenOutsideTheSurface) {
    TAsteroid& notAdded = NewAsteroid();
    notAdded.Update(1);  // v 0 of an empty surface
    notAdded.Hide();
    EXPECT_EQ(CountVertices(surface), 0);

    TAsteroid& added = NewAsteroid();
    added.Add();
    TAsteroid& beyond = NewAsteroid();
    beyond.v = 2;  // its quad would run past the four vertices there are
    beyond.x = 50;
    // v 2 claims vertices 2 to 5, of which 2 and 3 exist and belong to the other asteroid. Writing
    // just those would drag them to about x 50, so the whole quad must be refused.
    beyond.Update(1);
    beyond.Hide();
    for (int i = 0; i < 4; ++i) EXPECT_LT(std::fabs(VertexX(surface, i)), 1) << i;
}

TEST_F(Asteroid, WithoutThePivotUpdateMakesItsOwn) {
    // Undoes what SetUp made, so the Update inside Add finds no pivot and has to create one.
    AsteroidPivot.reset();
    PositionEntity(camera, 0, 0, -10);
    TAsteroid& a = NewAsteroid();
    a.Add();
    ASSERT_TRUE(AsteroidPivot);
    EXPECT_NEAR(Corner(a, 0).z, 0, 1e-6f) << "still facing the camera";
}

}  // namespace
