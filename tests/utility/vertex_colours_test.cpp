#include "utility/vertex_colours.h"

#include <gtest/gtest.h>

#include "mesh_builders.h"
#include "utility/colour.h"

namespace {

using VertexColours = MeshTest;

TEST_F(VertexColours, FadeRecomputesTheStoredColoursAboutTheMiddle) {
    auto mesh = CreateMesh();
    auto s = AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}}, {});
    VertexColor(s, 0, 255, 0, 127.9f, 1);
    VertexColor(s, 1, 10, 20, 30, 0.5f);
    ASSERT_TRUE(StoreVertexColors(mesh));
    // Channels lose their fraction on packing, so 127.9 is stored as 127.
    EXPECT_EQ(VertexColorTable[0], MakeARGB(255, 0, 127, 1)) << "alpha 1 packs as 1";
    EXPECT_EQ(VertexColorTable[1], MakeARGB(10, 20, 30, 0)) << "alpha 0.5 packs as 0";

    struct Case {
        float factor;
        float red, green;  // of vertex 0
    };
    // A channel becomes 127.5 + factor * 127.5 * (stored - 127.5) / 128. For 255 and factor 1 that
    // is 127.5 + 127.001953125. Factor 0 gives the middle and -1 mirrors about it; the last case
    // works after the grey one because the table is unchanged.
    for (const Case& c : {Case{1, 254.501953125f, 0.498046875f}, Case{0, 127.5f, 127.5f},
                          Case{-1, 0.498046875f, 254.501953125f}}) {
        ASSERT_TRUE(FadeVertexColors(mesh, c.factor));
        EXPECT_EQ(VertexRed(s, 0), c.red) << c.factor;
        EXPECT_EQ(VertexGreen(s, 0), c.green) << c.factor;
        // A fade sets alpha to 1 even where it was 0.5 before.
        EXPECT_EQ(VertexAlpha(s, 1), 1.0f) << c.factor;
    }
}

TEST_F(VertexColours, TheTableIsIndexedWithinASurface) {
    auto mesh = CreateMesh();
    auto first = AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}}, {});
    auto second = AddTestSurface(mesh, {{0, 0, 0}}, {});
    VertexColor(first, 0, 200, 200, 200, 1);
    VertexColor(first, 1, 100, 100, 100, 1);
    VertexColor(second, 0, 0, 0, 0, 1);
    // The second surface is stored last and overwrites entry 0 with black, while entry 1 keeps the
    // 100 of the first surface.
    StoreVertexColors(mesh);
    FadeVertexColors(mesh, 0);
    FadeVertexColors(mesh, 1);
    EXPECT_EQ(VertexRed(first, 0), VertexRed(second, 0)) << "vertex 0 of both from one entry";
    EXPECT_FLOAT_EQ(VertexRed(first, 0), 0.498046875f);
    EXPECT_FLOAT_EQ(VertexRed(first, 1), 127.5f + 127.5f * (100 - 127.5f) / 128);
}

TEST_F(VertexColours, ASurfaceLargerThanTheTableIsLeftOut) {
    VertexColorTable.assign(2, 0);
    VertexColorTable.shrink_to_fit();  // no room past its end, for the sanitizer
    auto mesh = CreateMesh();
    auto small = AddTestSurface(mesh, {{0, 0, 0}}, {});
    auto large = AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {});
    VertexColor(small, 0, 255, 255, 255, 1);
    EXPECT_FALSE(StoreVertexColors(mesh));
    EXPECT_EQ(VertexColorTable[0], MakeARGB(255, 255, 255, 1));
    EXPECT_FALSE(FadeVertexColors(mesh, 0));
    EXPECT_EQ(VertexRed(small, 0), 127.5f);
    EXPECT_EQ(VertexRed(large, 2), 255.0f) << "untouched";

    auto asLarge = CreateMesh();
    auto two = AddTestSurface(asLarge, {{0, 0, 0}, {1, 0, 0}}, {});
    VertexColor(two, 1, 0, 0, 0, 1);
    EXPECT_TRUE(StoreVertexColors(asLarge)) << "as many vertices as the table has entries";
    EXPECT_EQ(VertexColorTable[1], MakeARGB(0, 0, 0, 1));
    EXPECT_TRUE(FadeVertexColors(asLarge, 1));
    EXPECT_EQ(VertexRed(two, 1), 0.498046875f);

    VertexColorTable.clear();  // before the start-up made it
    EXPECT_FALSE(StoreVertexColors(mesh));
    EXPECT_TRUE(StoreVertexColors(CreateMesh())) << "nothing to leave out";
}

TEST_F(VertexColours, OneColourOrAlphaForEveryVertex) {
    auto mesh = CreateMesh();
    auto a = AddTestSurface(mesh, {{0, 0, 0}, {1, 0, 0}}, {});
    auto b = AddTestSurface(mesh, {{0, 0, 0}}, {});
    SetMeshVertexColors(mesh, 510, 20, 30, 0.25f);
    for (const auto& [s, v] : {std::pair{a, 0}, std::pair{a, 1}, std::pair{b, 0}}) {
        // The channel is not limited to 255 here, unlike a value that has to fit into a packed
        // colour.
        EXPECT_EQ(VertexRed(s, v), 510.0f) << "kept as given";
        EXPECT_EQ(VertexAlpha(s, v), 0.25f);
    }
    // Gives one vertex its own colour, to show that the alpha call leaves red, green and blue
    // alone.
    VertexColor(a, 1, 1, 2, 3, 1);
    SetMeshVertexAlpha(mesh, 0.75f);
    EXPECT_EQ(VertexGreen(a, 1), 2.0f);
    EXPECT_EQ(VertexAlpha(a, 1), 0.75f);
    EXPECT_EQ(VertexAlpha(b, 0), 0.75f);
    SetSurfaceVertexColors(b, 7, 8, 9, 1);
    EXPECT_EQ(VertexBlue(b, 0), 9.0f);
    EXPECT_EQ(VertexBlue(a, 0), 30.0f);
}

}  // namespace
