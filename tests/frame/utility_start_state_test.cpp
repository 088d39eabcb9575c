// The utility library's module state as the program starts: its globals' start values, and the
// work arrays as the start-up makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "frame/scene_steps.h"
#include "utility/chunk_writer.h"
#include "utility/floating_origin.h"
#include "utility/model_export.h"
#include "utility/normals.h"
#include "utility/vertex_colours.h"

namespace {

template <class Table, class Value>
bool AllAre(const Table& table, const Value& value) {
    return std::all_of(table.begin(), table.end(), [&](const auto& v) { return v == value; });
}

// Nothing in this test program writes them before.
TEST(UtilityStartState, TheChunkWriterAndTheFloatingOriginStartEmpty) {
    EXPECT_EQ(ChunkStream, nullptr);
    EXPECT_EQ(ChunkDepth, 0);
    EXPECT_EQ((std::array{OriginX, OriginY, OriginZ}), (std::array{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ((std::array{AbsoluteX, AbsoluteY, AbsoluteZ}), (std::array{0.0f, 0.0f, 0.0f}));
}

TEST(UtilityStartState, WorkArraysHaveTheirFixedSizesAndStartAtZero) {
    EXPECT_EQ(ModelTextureCount, 7);
    // What an earlier use left behind is cleared.
    ModelTextureNames.assign(3, "old");
    ChunkStack.assign(5, 9);
    VertexColorTable.assign(5, 9);
    FaceNormalX.assign(5, 9.0f);
    VertexFaceCount.assign(5, 9);
    VertexFaceList.assign(5, 9);

    CreateUtilityWorkArrays();
    EXPECT_EQ(ModelTextureNames.size(), 8u) << "entries 0 ... 7";
    EXPECT_TRUE(AllAre(ModelTextureNames, std::string()));
    EXPECT_EQ(ChunkStack.size(), 101u);
    EXPECT_TRUE(AllAre(ChunkStack, 0));
    EXPECT_EQ(VertexColorTable.size(), 65536u);
    EXPECT_TRUE(AllAre(VertexColorTable, 0));
    for (const auto* table : {&FaceNormalX, &FaceNormalY, &FaceNormalZ}) {
        EXPECT_EQ(table->size(), 32768u);
        EXPECT_TRUE(AllAre(*table, 0.0f));
    }
    EXPECT_EQ(VertexFaceCount.size(), 32768u);
    EXPECT_TRUE(AllAre(VertexFaceCount, 0));
    EXPECT_EQ(VertexFaceList.size(), 32768u * 32);
    EXPECT_TRUE(AllAre(VertexFaceList, 0));
}

}  // namespace
