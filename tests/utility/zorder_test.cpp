#include "utility/zorder.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "mesh_builders.h"
#include "platform/kit/camera.h"
#include "platform/kit/entity.h"

namespace {

// The partition steps of the sort, written plainly and recursively over vectors.
struct Reference {
    std::vector<float> keys;
    std::vector<int> ids;

    // Partitions into descending order. Both scans stop at a key equal to the pivot, so equal keys
    // are swapped too. In a sub-range that starts later, j cannot run on below lo - 1, because the
    // earlier partition left a key there at least as large as this pivot.
    void Sort(int lo, int hi) {
        int i = lo, j = hi;
        const float pivot = keys[(lo + hi) / 2];
        while (true) {
            while (keys[i] > pivot) ++i;
            while (pivot > keys[j]) --j;
            if (i > j) break;
            std::swap(keys[i], keys[j]);
            std::swap(ids[i], ids[j]);
            ++i;
            --j;
            // With keys 5, 3 the pivot is 5: j drops to 0, entry 0 is swapped with itself and j
            // becomes -1, where the next scan would read keys[-1]. The upward scan needs no such
            // check, since a key no larger than the pivot still lies above it.
            if (j < 0) break;
        }
        if (lo < j) Sort(lo, j);
        if (i < hi) Sort(i, hi);
    }
};

// Banks of the keys and of entries whose three indices are id, id + 1, id + 2.
struct Banks {
    TBank keys, tris;

    // Sizes are in bytes: four for a float key, six for an entry of three shorts, so entry k
    // starts at 6 * k.
    explicit Banks(const std::vector<float>& values)
        : keys(values.size() * 4), tris(values.size() * 6) {
        for (std::size_t k = 0; k < values.size(); ++k) {
            keys.PokeFloat(4 * k, values[k]);
            for (int c = 0; c < 3; ++c) tris.PokeShort(6 * k + 2 * c, static_cast<int>(k) + c);
        }
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (std::size_t k = 0; k < tris.Size() / 6; ++k) {
            const int id = tris.PeekShort(6 * k);
            // The third index must still be id + 2, which shows that the sort moved the entry
            // whole.
            EXPECT_EQ(tris.PeekShort(6 * k + 4), id + 2);
            ids.push_back(id);
        }
        return ids;
    }
};

TEST(ZorderSort, FollowsThePartitionStepsOnTiesAndRanges) {
    Banks three({5, 5, 5});
    ZorderSort(three.keys, three.tris, 0, 2);
    EXPECT_EQ(three.Ids(), (std::vector<int>{2, 1, 0})) << "equal keys are not kept in order";

    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 1 + static_cast<int>(random() % 40);
        std::vector<float> values(n);
        // Odd trials draw from only four values, so ties abound; even ones draw from a thousand.
        for (float& v : values) v = static_cast<float>(random() % (trial % 2 ? 4 : 1000));
        // From entry 0, as Zorderize sorts: a range that starts later may send these steps
        // below its start (see the next test).
        const int lo = 0;
        const int hi = static_cast<int>(random() % n);
        Reference reference{values, {}};
        for (int k = 0; k < n; ++k) reference.ids.push_back(k);
        if (lo < hi) reference.Sort(lo, hi);
        Banks banks(values);
        ZorderSort(banks.keys, banks.tris, lo, hi);
        ASSERT_EQ(banks.Ids(), reference.ids) << "trial " << trial;
        // Entries after hi are outside the range and stay unsorted, so the last pair compared is
        // hi - 1 and hi.
        for (int k = lo; k < hi; ++k)
            ASSERT_GE(banks.keys.PeekFloat(4 * k), banks.keys.PeekFloat(4 * k + 4));
    }
}

// Keys on which every partition splits off one entry: a recursion would go n deep.
std::vector<float> WorstCase(int n) {
    // at[k] is the original place of the entry now at k. Each round gives the largest key left to
    // the entry that will stand in the middle, then repeats the swap to the front that the
    // partition makes. For n = 4 the middles are places 1, 2 and 2, which gives the keys 2, 4, 3,
    // 1.
    std::vector<int> at(n);
    for (int k = 0; k < n; ++k) at[k] = k;
    std::vector<float> values(n);
    for (int lo = 0; lo < n - 1; ++lo) {
        const int mid = (lo + n - 1) / 2;
        values[at[mid]] = static_cast<float>(n - lo);
        std::swap(at[lo], at[mid]);
    }
    values[at[n - 1]] = 1;
    return values;
}

TEST(ZorderSort, ADeepSortFitsASmallStack) {
    constexpr int n = 10000;
    Banks banks(WorstCase(n));
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 128 * 1024);  // a recursion n deep would need far more
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* data) -> void* {
                      auto* b = static_cast<Banks*>(data);
                      ZorderSort(b->keys, b->tris, 0, n - 1);
                      return nullptr;
                  },
                  &banks),
              0);
    // The thread works on banks in this function's frame, so it must have ended before they are
    // read or destroyed.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    for (int k = 0; k < n; ++k) ASSERT_EQ(banks.keys.PeekFloat(4 * k), static_cast<float>(n - k));
}

TEST(ZorderSort, ARangeStartingLaterIsSortedWithoutReadingBeforeTheBank) {
    // Entries 1 and 2: the partition's downward scan passes entry 0, whose key is lower, and
    // stops at the bank's start instead of reading before it.
    Banks banks({0, 5, 3});
    ZorderSort(banks.keys, banks.tris, 1, 2);
    EXPECT_EQ(banks.Ids(), (std::vector<int>{0, 1, 2}));
    // Pivot 5 changes places with 3, then 3 with 4, so keys 5, 4, 3 follow the untouched 0.
    Banks later({0, 3, 5, 4});
    ZorderSort(later.keys, later.tris, 1, 3);
    EXPECT_EQ(later.Ids(), (std::vector<int>{0, 2, 3, 1}));
}

TEST(ZorderSort, RangesOutsideTheBanksAreCut) {
    Banks banks({1, 3, 2});
    // The range is cut to entries 0 to 2; further down, an empty bank leaves nothing of 0 to 10 to
    // sort.
    ZorderSort(banks.keys, banks.tris, -5, 99);
    EXPECT_EQ(banks.Ids(), (std::vector<int>{1, 2, 0}));
    TBank none;
    ZorderSort(none, none, 0, 10);
}

class Zorder : public MeshTest {
  protected:
    // Three triangles whose corners' x coordinates add up to 3, 9 and 6.
    void SetUp() override {
        MeshTest::SetUp();
        mesh_ = CreateMesh();
        surface_ = AddTestSurface(mesh_,
                                  {{1, 0, 0},
                                   {1, 1, 0},
                                   {1, 0, 1},
                                   {3, 0, 2},
                                   {3, 1, 2},
                                   {3, 0, 3},
                                   {2, 5, 0},
                                   {2, 6, 0},
                                   {2, 5, 1}},
                                  {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
        camera_ = CreateCamera();
    }
    // The first corner of each triangle in the surface's order.
    std::vector<int> Order() const {
        // The triangles share no corners, so a first corner of 0, 3 or 6 identifies its triangle
        // in whatever order they stand.
        std::vector<int> firsts;
        for (int t = 0; t < CountTriangles(surface_); ++t)
            firsts.push_back(TriangleVertex(surface_, t, 0));
        return firsts;
    }
    void Look(float pitch, float yaw) { RotateEntity(camera_, pitch, yaw, 0); }

    std::shared_ptr<TMesh> mesh_;
    std::shared_ptr<TSurface> surface_;
    std::shared_ptr<TCamera> camera_;
};

TEST(ZorderRecord, StartsWithNothingAndZeros) {
    const TZorder record;
    EXPECT_FALSE(record.mesh || record.surf || record.x || record.y || record.z);
    EXPECT_EQ((std::array{record.n_tris, record.include_y, record.prev}), (std::array{0, 0, 0}));
}

TEST_F(Zorder, TheLargestKeyComesFirstAlongTheView) {
    auto order = Zorderize(mesh_, 0);
    ASSERT_TRUE(order);
    // n_tris holds the index of the last entry, so three triangles give 2 and none give -1.
    EXPECT_EQ(order->n_tris, 2);
    EXPECT_FALSE(order->y);
    EXPECT_EQ(order->x->PeekShort(0), 3) << "key 9 first";
    EXPECT_EQ(order->x->PeekShort(6), 6);
    EXPECT_EQ(order->x->PeekShort(12), 0);

    Look(0, -90);  // along +x
    ZorderUpdate(order, camera_);
    // prev is 1, 2 or 3 for a view along x, y or z, and negative for the opposite way. Along +x
    // key 9 comes first, along -x key 3, so both times the triangle farthest along the view leads.
    EXPECT_EQ(order->prev, 1);
    EXPECT_EQ(Order(), (std::vector<int>{3, 6, 0}));
    Look(0, 90);  // along -x
    ZorderUpdate(order, camera_);
    EXPECT_EQ(order->prev, -1);
    EXPECT_EQ(Order(), (std::vector<int>{0, 6, 3}));
    EXPECT_EQ(CountVertices(surface_), 9) << "vertices stay";
}

TEST_F(Zorder, OnlyATrianglesThreeCornersMakeItsKey) {
    // Vertex 0, far out and in no triangle, would tie every key if it were summed in.
    auto mesh = CreateMesh();
    auto s = AddTestSurface(mesh,
                            {{1e9f, 0, 0},
                             {1, 0, 0},
                             {1, 1, 0},
                             {1, 0, 1},
                             {3, 0, 2},
                             {3, 1, 2},
                             {3, 0, 3},
                             {2, 5, 0},
                             {2, 6, 0},
                             {2, 5, 1}},
                            {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    auto order = Zorderize(mesh, 0);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->x->PeekShort(0), 4) << "key 9 first";
    EXPECT_EQ(order->x->PeekShort(6), 7);
    EXPECT_EQ(order->x->PeekShort(12), 1);
}

TEST_F(Zorder, TheSameViewRewritesNothing) {
    auto order = Zorderize(mesh_, 0);
    Look(0, -90);
    ZorderUpdate(order, camera_);
    AddTriangle(surface_, 0, 1, 2);
    // A rewrite would put back the three recorded triangles, so the fourth survives only if this
    // call changes nothing.
    ZorderUpdate(order, camera_);
    EXPECT_EQ(CountTriangles(surface_), 4);
}

TEST_F(Zorder, TiesOnTheYAxisGoAsThePartitionPutsThem) {
    // y keys 1, 1 and 16: the partition swaps the two equal ones.
    auto order = Zorderize(mesh_, 1);
    Look(-90, 0);  // up
    ZorderUpdate(order, camera_);
    EXPECT_EQ(order->prev, 2);
    // Around pivot 1 the first key is swapped with 16 and the middle one stays, so triangle 3
    // precedes 0; a stable sort would give 6, 0, 3.
    EXPECT_EQ(Order(), (std::vector<int>{6, 3, 0}));
}

TEST_F(Zorder, AxesAndTies) {
    struct Case {
        int include_y;
        float pitch, yaw;
        int code;
    };
    // Straight down without y chooses z; |x| = |z| chooses z; with y, down is -2.
    for (const Case& c : {Case{0, 90, 0, 3}, Case{0, 0, -45, 3}, Case{0, 0, 180, -3},
                          Case{1, 90, 0, -2}, Case{1, -90, 0, 2}, Case{1, 0, -90, 1}}) {
        auto order = Zorderize(mesh_, c.include_y);
        EXPECT_EQ(order->y.has_value(), c.include_y != 0);
        Look(c.pitch, c.yaw);
        ZorderUpdate(order, camera_);
        EXPECT_EQ(order->prev, c.code) << c.include_y << " " << c.pitch << " " << c.yaw;
    }
}

TEST_F(Zorder, AZeroViewKeepsTheCurrentOrder) {
    auto order = Zorderize(mesh_, 0);
    Look(0, 90);
    ZorderUpdate(order, camera_);
    // Scaling by zero leaves the camera no view direction. Its components would tie, and a tie
    // otherwise chooses z, so the kept -1 shows that this case is handled apart.
    ScaleEntity(camera_, 0, 0, 0);
    ZorderUpdate(order, camera_);
    EXPECT_EQ(order->prev, -1);
    EXPECT_EQ(Order(), (std::vector<int>{0, 6, 3}));
}

TEST_F(Zorder, ASurfaceWithoutTrianglesAddsNothing) {
    ClearSurface(surface_, 0, 1);
    auto order = Zorderize(mesh_, 1);
    EXPECT_EQ(order->n_tris, -1);
    EXPECT_EQ(order->x->Size(), 0u);
    ZorderUpdate(order, camera_);
    EXPECT_EQ(order->prev, 3);
    EXPECT_EQ(CountTriangles(surface_), 0);
    // A null order, which is what Zorderize returns for a mesh it refuses, must be accepted too.
    ZorderUpdate(nullptr, camera_);
}

TEST_F(Zorder, IndicesBeyondSixteenBitsAreRefused) {
    auto big = CreateMesh();
    auto s = CreateSurface(big);
    for (int i = 0; i < 65537; ++i) AddVertex(s, static_cast<float>(i), 0, 0);
    AddTriangle(s, 0, 1, 2);
    // Corners 0, 1 and 2 would fit, yet 65537 vertices are enough for a refusal: the last one's
    // index, 65536, needs a seventeenth bit.
    EXPECT_EQ(Zorderize(big, 0), nullptr);
    ClearSurface(s, 0, 1);
    AddTriangle(s, 65535, 65536, 0);
    EXPECT_EQ(Zorderize(big, 0), nullptr);

    ClearSurface(s, 1, 1);
    for (int i = 0; i < 65536; ++i) AddVertex(s, static_cast<float>(i), 0, 0);
    AddTriangle(s, 65535, 0, 1);
    auto order = Zorderize(big, 0);
    ASSERT_TRUE(order);
    // 65536 vertices end at index 65535, the largest that fits; it must read back unsigned, not as
    // -1.
    EXPECT_EQ(order->x->PeekShort(0), 65535);
}

TEST_F(Zorder, TrianglesNamingRemovedVerticesAreDropped) {
    auto order = Zorderize(mesh_, 0);
    // Only the vertices go here. The recorded order still names them, and the update has to leave
    // such triangles out.
    ClearSurface(surface_, 1, 0);
    Look(0, -90);
    ZorderUpdate(order, camera_);
    EXPECT_EQ(CountTriangles(surface_), 0);
}

TEST_F(Zorder, AMeshWithoutASurfaceEndsTheProgram) {
    // The threadsafe style runs the test binary again for the dying child instead of carrying on
    // from a fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Zorderize(CreateMesh(), 0), testing::ExitedWithCode(255),
                "^Zorderize\\(\\): No surface found!\n$");
}

}  // namespace
