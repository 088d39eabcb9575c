#include "utility/normals.h"

#include <algorithm>
#include <cmath>

#include "platform/core/numeric.h"
#include "platform/io/bank.h"
#include "platform/kit/mesh.h"
#include "utility/byte_map.h"

namespace {

// The most vertices, and also the most triangles, that a surface may have to be smoothed.
constexpr int kSmoothingTableSize = 32768;

struct Float3 {
    float x = 0, y = 0, z = 0;

    Float3 operator-(const Float3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Float3 Cross(const Float3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float Dot() const { return x * x + y * y + z * z; }
    // The root of the Float sum, taken in double: a Float root would round the length first.
    double Length() const { return std::sqrt(double{Dot()}); }
};

Float3 Position(Ref<TSurface> s, int v) {
    return {VertexX(s, v), VertexY(s, v), VertexZ(s, v)};
}

std::array<Float3, 3> Corners(Ref<TSurface> s, int triangle) {
    return {Position(s, TriangleVertex(s, triangle, 0)),
            Position(s, TriangleVertex(s, triangle, 1)),
            Position(s, TriangleVertex(s, triangle, 2))};
}

Float3 TriangleNormal(Ref<TSurface> s, int triangle) {
    const auto [p, q, r] = Corners(s, triangle);
    // Not normalized: the length is twice the triangle's area. Corners (0,0,0), (1,0,0), (0,1,0)
    // give (0,0,1), and reversing the corner order flips the sign.
    return (q - p).Cross(r - q);
}

// v / length in Float; a zero length leaves the zero vector.
Float3 DividedBy(const Float3& v, double length) {
    // The negated test also returns v unchanged for a NaN length.
    if (!(length > 0)) return v;
    return {static_cast<float>(v.x / length), static_cast<float>(v.y / length),
            static_cast<float>(v.z / length)};
}

// Replaces every vertex normal of the mesh by what scale returns for it; positions and colours are
// left alone.
template <class Scale>
void ScaleVertexNormals(Ref<TMesh> mesh, Scale scale) {
    for (int i = 1; i <= CountSurfaces(mesh); ++i) {
        auto s = GetSurface(mesh, i);
        for (int v = 0; v < s->CountVertices(); ++v) {
            const Float3 n = scale(Float3{VertexNX(s, v), VertexNY(s, v), VertexNZ(s, v)});
            VertexNormal(s, v, n.x, n.y, n.z);
        }
    }
}

// Lists the triangles of every vertex and their face normals; false when the tables cannot hold
// the surface.
bool ListFaces(TSurface& s) {
    const int triangles = s.CountTriangles();
    const auto tableSize = static_cast<int>(VertexFaceCount.size());
    // Checked before anything is written, because the loops below index the tables directly.
    // Without CreateSmoothingTables the tables are empty and a surface with vertices is refused
    // here.
    if (s.CountVertices() > tableSize || triangles > static_cast<int>(FaceNormalX.size()) ||
        triangles > static_cast<int>(FaceNormalY.size()) ||
        triangles > static_cast<int>(FaceNormalZ.size()) ||
        VertexFaceList.size() < VertexFaceCount.size() * kVertexFaceSlots)
        return false;
    // Only the counts need a reset; old entries in the list lie beyond them and are not read.
    std::fill(VertexFaceCount.begin(), VertexFaceCount.end(), 0);
    for (int t = 0; t < triangles; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const int v = TriangleVertex(&s, t, corner);
            if (!s.HasVertex(v)) continue;
            int& count = VertexFaceCount[v];
            // A vertex with more triangle corners than slots makes the whole surface fail, rather
            // than being smoothed from part of its faces.
            if (count == kVertexFaceSlots) return false;
            // Each vertex owns a row of kVertexFaceSlots entries, filled from the left.
            VertexFaceList[v * kVertexFaceSlots + count] = t;
            ++count;
        }
        const auto [a, b, c] = Corners(&s, t);
        // Both edges are reversed compared with TriangleNormal, so the signs cancel and the
        // direction is the same. The length is kept, which gives larger triangles more weight in
        // the vertex sum.
        const Float3 n = (a - b).Cross(b - c);
        FaceNormalX[t] = n.x;
        FaceNormalY[t] = n.y;
        FaceNormalZ[t] = n.z;
    }
    return true;
}

// Face neighbours of a cell, held at the map's edges, weighed 1 / sqrt(2) at the corners.
double Side(double corner1, double middle, double corner2) {
    const double k = 1 / std::sqrt(2.0);
    // Dividing by the sum of the weights, about 2.414, keeps the scale: three cells of 255 give
    // 255.
    return (k * corner1 + middle + k * corner2) / (1 + 2 * k);
}

}  // namespace

void CreateSmoothingTables() {
    for (auto* table : {&FaceNormalX, &FaceNormalY, &FaceNormalZ})
        table->assign(kSmoothingTableSize, 0.0f);
    VertexFaceCount.assign(kSmoothingTableSize, 0);
    // One row of slots per vertex; ListFaces relies on this ratio between the two tables.
    VertexFaceList.assign(static_cast<std::size_t>(kSmoothingTableSize) * kVertexFaceSlots, 0);
}

float TriangleNormalX(Ref<TSurface> surface, int triangle) {
    return TriangleNormal(surface, triangle).x;
}
float TriangleNormalY(Ref<TSurface> surface, int triangle) {
    return TriangleNormal(surface, triangle).y;
}
float TriangleNormalZ(Ref<TSurface> surface, int triangle) {
    return TriangleNormal(surface, triangle).z;
}

std::array<float, 6> TriangleCenterNormal(Ref<TSurface> surface, int triangle) {
    const auto [p, q, r] = Corners(surface, triangle);
    const Float3 normal = (q - p).Cross(r - q);
    // Here the length is rounded to Float before the division.
    const Float3 n = DividedBy(normal, static_cast<float>(normal.Length()));
    return {(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3, (p.z + q.z + r.z) / 3, n.x, n.y, n.z};
}

int HeightmapNormalColor(const TBank& bank, int width, int height, int x, int y, float scale,
                         int mode) {
    const int xl = x > 0 ? x - 1 : 0, xr = x < width - 1 ? x + 1 : width - 1;
    const int yu = y > 0 ? y - 1 : 0, yd = y < height - 1 ? y + 1 : height - 1;
    auto h = [&](int cx, int cy) {
        return static_cast<double>(ByteMapPeek(bank, cx, cy, width, 0));
    };
    const double left = Side(h(xl, yu), h(xl, y), h(xl, yd));
    const double right = Side(h(xr, yu), h(xr, y), h(xr, yd));
    const double top = Side(h(xl, yu), h(x, yu), h(xr, yu));
    const double bottom = Side(h(xl, yd), h(x, yd), h(xr, yd));
    Float3 n;
    n.x = static_cast<float>((left - right) / 255);
    n.y = static_cast<float>((top - bottom) / 255);
    const double flat = std::min(std::max(double{n.x * n.x + n.y * n.y}, 0.0), 1.0);
    n.z = static_cast<float>(std::sqrt(1 - flat));
    if (scale != 0) {
        n.z = n.z / scale;
        n = DividedBy(n, n.Length());
    }
    const int red = TruncToInt(mode != 0 ? (1 - n.x) * 127.5f : 255 - (1 - n.x) * 127.5f);
    const int green = TruncToInt((1 - n.y) * 127.5f);
    const int blue = TruncToInt(255 - (1 - n.z) * 127.5f);
    return static_cast<int>(static_cast<unsigned>(blue) | static_cast<unsigned>(green) << 8 |
                            static_cast<unsigned>(red) << 16);
}

void NormalizeVertexNormals(Ref<TMesh> mesh) {
    ScaleVertexNormals(mesh, [](const Float3& n) {
        const double length = n.Length();
        if (!(length > 0)) return n;
        const double reciprocal = 1 / length;
        return Float3{static_cast<float>(n.x * reciprocal), static_cast<float>(n.y * reciprocal),
                      static_cast<float>(n.z * reciprocal)};
    });
}

void NormalizeVertexNormalsDiv(Ref<TMesh> mesh) {
    ScaleVertexNormals(mesh, [](const Float3& n) { return DividedBy(n, n.Length()); });
}

bool SmoothNormals(Ref<TMesh> mesh) {
    bool all = true;
    for (int i = 1; i <= CountSurfaces(mesh); ++i) {
        auto s = GetSurface(mesh, i);
        // A surface that does not fit the tables keeps its normals and colours; the others are
        // still smoothed, and the result reports the failure.
        if (!ListFaces(*s)) {
            all = false;
            continue;
        }
        for (int j = 0; j < s->CountVertices(); ++j) {
            // Faces are gathered by vertex index within one surface, so vertices that merely share
            // a position are not smoothed together. A vertex without faces ends with a zero
            // normal.
            Float3 sum;
            for (int slot = 0; slot < VertexFaceCount[j]; ++slot) {
                const int t = VertexFaceList[j * kVertexFaceSlots + slot];
                sum.x += FaceNormalX[t];
                sum.y += FaceNormalY[t];
                sum.z += FaceNormalZ[t];
            }
            // Products, not pow: an unoptimised build calls pow, which may round differently.
            const double x = sum.x, y = sum.y, z = sum.z;
            const Float3 n = DividedBy(sum, std::sqrt(x * x + y * y + z * z));
            VertexNormal(s, j, n.x, n.y, n.z);
            // Also replaces the vertex colour by the normal, mapped from -1..1 to 0..255; a
            // component of 0 becomes 127.5.
            VertexColor(s, j, (n.x + 1) * 127.5f, (n.y + 1) * 127.5f, (n.z + 1) * 127.5f, 1.0f);
        }
    }
    return all;
}
