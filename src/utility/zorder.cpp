/*
 * Keeps a surface's triangles ordered from far to near for the camera's main viewing axis.
 * Zorderize sorts the triangles once per axis into banks of vertex indices; ZorderUpdate picks the
 * bank nearest to the view direction and refills the surface from it, forwards or backwards. The
 * banks hold the positions' order at the time of Zorderize, so vertices moved later need a new
 * one.
 */
#include "utility/zorder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/gui/application.h"
#include "platform/kit/mesh.h"
#include "platform/kit/transform.h"

namespace {

constexpr int kMaxIndex = 65535;  // an unsigned 16-bit index

// The banks store each index in 16 bits, so a larger one would not survive. 65536 vertices still
// fit, their last index being 65535.
bool IndicesFit(TSurface& s) {
    if (s.CountVertices() > kMaxIndex + 1) return false;
    const auto& indices = s.Indices();
    return std::all_of(indices.begin(), indices.end(),
                       [](std::uint32_t index) { return index <= kMaxIndex; });
}

float Coordinate(Ref<TSurface> s, int vertex, int axis) {
    if (axis == 0) return VertexX(s, vertex);
    if (axis == 1) return VertexY(s, vertex);
    return VertexZ(s, vertex);
}

// The triangles' corners, and their keys in keys, sorted by the key on the axis.
TBank SortedOrder(Ref<TSurface> s, int n_tris, TBank& keys, int axis) {
    // Six bytes per triangle, three 16-bit corners at 6 * t, + 2 and + 4. n_tris is the index of
    // the last triangle, not the count, hence the + 1; a surface without triangles has -1 and an
    // empty bank.
    TBank order(static_cast<std::size_t>(n_tris + 1) * 6);
    for (int t = 0; t <= n_tris; ++t) {
        float key = 0;
        for (int corner = 0; corner < 3; ++corner) {
            const int v = TriangleVertex(s, t, corner);
            order.PokeShort(6 * t + 2 * corner, v);
            // The key is the sum of the corner coordinates, three times the centre: corners at 1,
            // 2 and 6 give 9. Dividing by three would not change the order.
            key = corner == 0 ? Coordinate(s, v, axis) : key + Coordinate(s, v, axis);
        }
        // Every key is rewritten for each axis, so the caller can reuse one bank.
        keys.PokeFloat(4 * t, key);
    }
    if (keys.Size() > 0) ZorderSort(keys, order, 0, n_tris);
    return order;
}

int Sign(float value) {
    return (value > 0) - (value < 0);
}

// Swaps corners and key together, so that entry i of both banks keeps describing the same
// triangle.
void SwapEntries(TBank& keys, TBank& tris, int i, int j) {
    for (int k = 0; k < 6; k += 2) {
        const int a = tris.PeekShort(6 * i + k);
        tris.PokeShort(6 * i + k, tris.PeekShort(6 * j + k));
        tris.PokeShort(6 * j + k, a);
    }
    const float key = keys.PeekFloat(4 * i);
    keys.PokeFloat(4 * i, keys.PeekFloat(4 * j));
    keys.PokeFloat(4 * j, key);
}

}  // namespace

std::shared_ptr<TZorder> Zorderize(const std::shared_ptr<TMesh>& mesh, int include_y) {
    auto zorder = std::make_shared<TZorder>();
    zorder->mesh = mesh;
    zorder->surf = GetSurface(mesh, 1);
    if (!zorder->surf) RuntimeError("Zorderize(): No surface found!");
    // Has to come before SortedOrder, which writes the indices as shorts.
    if (!IndicesFit(*zorder->surf)) return nullptr;
    zorder->include_y = include_y;
    zorder->n_tris = CountTriangles(zorder->surf) - 1;
    TBank keys(static_cast<std::size_t>(zorder->n_tris + 1) * 4);
    zorder->x = SortedOrder(zorder->surf, zorder->n_tris, keys, 0);
    // Without include_y this bank stays unset; ZorderUpdate then takes dy as 0 and cannot choose
    // the y axis.
    if (include_y != 0) zorder->y = SortedOrder(zorder->surf, zorder->n_tris, keys, 1);
    zorder->z = SortedOrder(zorder->surf, zorder->n_tris, keys, 2);
    return zorder;
}

// Quicksort in descending order, so the largest coordinate comes first: keys 1, 5, 3 become 5, 3,
// 1. Bounds outside the bank are clamped, and triangles with equal keys may change places.
void ZorderSort(TBank& keys, TBank& tris, int lo, int hi) {
    const int last = static_cast<int>(keys.Size() / 4) - 1;
    auto key = [&keys](int entry) { return keys.PeekFloat(4 * entry); };
    // The ranges still to sort; the left one of a partition is taken first, as a recursion would.
    std::vector<std::pair<int, int>> pending{{std::max(lo, 0), std::min(hi, last)}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from >= to) continue;
        int i = from, j = to;
        // A copy of the value, because the swaps below may move the entry it came from.
        const float pivot = key((from + to) / 2);
        while (true) {
            while (i < last && key(i) > pivot) ++i;
            while (j > 0 && pivot > key(j)) --j;
            if (i > j) break;
            SwapEntries(keys, tris, i, j);
            ++i;
            --j;
            if (j < 0) break;
        }
        if (i < to) pending.emplace_back(i, to);
        if (from < j) pending.emplace_back(from, j);
    }
}

void ZorderUpdate(Ref<TZorder> zorder, Ref<TEntity> camera) {
    if (!zorder) return;
    // The camera's forward axis, turned into world space.
    TFormVector(0, 0, 1, camera, nullptr);
    const float dx = TFormedX(), dz = TFormedZ();
    const float dy = zorder->include_y == 0 ? 0.0f : TFormedY();
    int code;
    const std::optional<TBank>* bank;
    // The longest component decides, with ties between x and z going to z. A direction of (0.8, 0,
    // -0.6) gives code 1, and (0.1, 0, -0.9) gives code -3.
    if (std::fabs(dx) > std::fabs(dz) && std::fabs(dx) > std::fabs(dy)) {
        code = Sign(dx);
        bank = &zorder->x;
    } else if (std::fabs(dy) > std::fabs(dz)) {
        code = Sign(dy) * 2;
        bank = &zorder->y;
    } else {
        code = Sign(dz) * 3;
        bank = &zorder->z;
    }
    // A zero view direction (code 0) has no order to give: the current one stays.
    if (code == 0 || code == zorder->prev || !*bank) return;
    // Remembering the code means the triangles are rebuilt only when the main axis or its sign
    // changes.
    zorder->prev = code;
    // Only the triangles are cleared; the indices in the banks refer to the vertices that stay.
    ClearSurface(zorder->surf, 0, 1);
    const TBank& order = **bank;
    auto add = [&](int k) {
        AddTriangle(zorder->surf, order.PeekShort(6 * k), order.PeekShort(6 * k + 2),
                    order.PeekShort(6 * k + 4));
    };
    // Looking along the positive axis, the largest coordinate is farthest away, so the descending
    // bank is already far to near. Looking the other way it is read from the end.
    if (code > 0)
        for (int k = 0; k <= zorder->n_tris; ++k) add(k);
    else
        for (int k = zorder->n_tris; k >= 0; --k) add(k);
}
