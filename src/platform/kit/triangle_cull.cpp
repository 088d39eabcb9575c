#include "platform/kit/triangle_cull.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// GL computes in single precision: its eye coordinates may differ from these by a few hundred
// ulps of the largest term; every test below gives way by more than that.
constexpr double kRelativeError = 1e-5;
// Rasterisers snap corners to a fraction of a pixel (llvmpipe to 1/256); a sixteenth is ample.
constexpr double kPixelMargin = 1.0 / 16;

enum Outside : unsigned { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8, kNear = 16, kFar = 32 };

using Corner = CullCorner;

Corner ProjectCorner(const Vec3& eye, double error, const CullView& v) {
    Corner c;
    c.eye = eye;
    const double sx = v.near / v.right, sy = v.near / v.top;
    const double x = sx * eye.x, y = sy * eye.y, w = -eye.z;
    const double z =
        -(v.far + v.near) / (v.far - v.near) * eye.z - 2 * v.far * v.near / (v.far - v.near);
    const double ex = error * (1 + sx), ey = error * (1 + sy);
    const double ez = error * (1 + (v.far + v.near) / (v.far - v.near));
    if (x > w + ex) c.outside |= kRight;
    if (x < -w - ex) c.outside |= kLeft;
    if (y > w + ey) c.outside |= kAbove;
    if (y < -w - ey) c.outside |= kBelow;
    if (z > w + ez) c.outside |= kFar;
    if (z < -w - ez) c.outside |= kNear;
    // Window coordinates only where the division is well away from the eye.
    if (w > 4 * error && w > 1e-12) {
        c.in_front = true;
        c.wx = (x / w + 1) * v.width / 2;
        c.wy = (y / w + 1) * v.height / 2;
        c.pixel_error = 2 * error * std::max(sx * v.width, sy * v.height) / w;
    }
    return c;
}

struct Window {
    double x, y;
};

// Whether a pixel centre lies within m of the triangle. Only the centres of its bounding box
// are tried, and only when there are few of them: a larger triangle surely covers one.
bool CoversCentre(Window a, Window b, Window c, double m) {
    const double lowX = std::ceil(std::min({a.x, b.x, c.x}) - m - 0.5);
    const double highX = std::floor(std::max({a.x, b.x, c.x}) + m - 0.5);
    const double lowY = std::ceil(std::min({a.y, b.y, c.y}) - m - 0.5);
    const double highY = std::floor(std::max({a.y, b.y, c.y}) + m - 0.5);
    if (highX < lowX || highY < lowY) return false;
    if ((highX - lowX + 1) * (highY - lowY + 1) > 16) return true;
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double turn = area < 0 ? -1 : 1;
    // Each edge's distance to a point, positive inside.
    const auto inside = [&](Window p, Window q, double x, double y) {
        const double ex = q.x - p.x, ey = q.y - p.y;
        return turn * (ex * (y - p.y) - ey * (x - p.x)) >= -m * std::hypot(ex, ey);
    };
    for (double y = lowY; y <= highY; ++y)
        for (double x = lowX; x <= highX; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            if (inside(a, b, cx, cy) && inside(b, c, cx, cy) && inside(c, a, cx, cy)) return true;
        }
    return false;
}

// Along the ray from the eye through p, the ball is entered at or before p.
bool Behind(const Vec3& p, const Occluder& o) {
    const double b = p.Dot(o.centre);
    if (!(b > 0)) return false;
    const double dd = p.Dot(p);
    const double disc = b * b - dd * (o.centre.Dot(o.centre) - o.radius * o.radius);
    if (!(disc >= 0)) return false;
    return b - std::sqrt(disc) <= dd;
}

// Where the ray from the eye through p crosses the near plane, as x and y there.
struct Flat {
    double x, y;
};
Flat OnNearPlane(const Vec3& p, double near) {
    return {p.x * near / -p.z, p.y * near / -p.z};
}

double SegmentDistance(Flat p, Flat a, Flat b) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double length = ux * ux + uy * uy;
    double t = length > 0 ? ((p.x - a.x) * ux + (p.y - a.y) * uy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * ux, p.y - a.y - t * uy);
}

bool MeetsDisc(const Flat (&t)[3], Flat centre, double radius) {
    const auto side = [&](Flat a, Flat b) {
        return (b.x - a.x) * (centre.y - a.y) - (b.y - a.y) * (centre.x - a.x);
    };
    const double s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    for (int k = 0; k < 3; ++k)
        if (SegmentDistance(centre, t[k], t[(k + 1) % 3]) <= radius) return true;
    return false;
}

// The space behind a ball, as seen from the eye, is convex: three corners in it hold the whole
// triangle; unless part of it is seen through the cut of the near plane.
bool Occluded(const Corner& a, const Corner& b, const Corner& c, const Occluder& o, double near) {
    if (!Behind(a.eye, o) || !Behind(b.eye, o) || !Behind(c.eye, o)) return false;
    if (o.cut_radius <= 0) return true;
    const Flat flat[3] = {OnNearPlane(a.eye, near), OnNearPlane(b.eye, near),
                          OnNearPlane(c.eye, near)};
    return !MeetsDisc(flat, {o.cut_x, o.cut_y}, o.cut_radius);
}

bool Hidden(const Corner& a, const Corner& b, const Corner& c, CullRules rules,
            std::span<const Occluder> occluders, double near) {
    if (a.outside & b.outside & c.outside) return true;
    if (a.in_front && b.in_front && c.in_front) {
        const double ux = b.wx - a.wx, uy = b.wy - a.wy, vx = c.wx - a.wx, vy = c.wy - a.wy;
        const double error = std::max({a.pixel_error, b.pixel_error, c.pixel_error});
        if (rules.back_faces) {
            // Clockwise on screen is the front: a positive area faces away.
            const double area = ux * vy - uy * vx;
            const double slack = 2 * error * (std::hypot(ux, uy) + std::hypot(vx, vy)) + 1e-9;
            if (area > slack) return true;
        }
        if (rules.fill &&
            !CoversCentre({a.wx, a.wy}, {b.wx, b.wy}, {c.wx, c.wy}, kPixelMargin + error))
            return true;
    }
    if (rules.depth_tested)
        for (const Occluder& o : occluders)
            if (Occluded(a, b, c, o, near)) return true;
    return false;
}

double Norm(const Mat3& m) {
    double sum = 0;
    for (const auto& row : m.m)
        for (double value : row) sum += value * value;
    return std::sqrt(sum);
}

// Corners closer than a hair of the surface's size are one: surfaces built by turning one
// grid about meet at seams whose corners differ in the last bits. Cells of many hairs keep
// the look-ups to the one or two cells across each axis that a hair around a corner reaches.
class Welder {
  public:
    explicit Welder(double hair) : hair_(hair), cell_(16 * hair) {}

    std::uint32_t Id(const Vec3& p) {
        const auto span = [&](double v) { return std::pair{Cell(v - hair_), Cell(v + hair_)}; };
        const auto [x0, x1] = span(p.x);
        const auto [y0, y1] = span(p.y);
        const auto [z0, z1] = span(p.z);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                for (std::int64_t z = z0; z <= z1; ++z) {
                    const auto found = first_.find(Key(x, y, z));
                    if (found == first_.end()) continue;
                    for (std::uint32_t id = found->second; id != kNone; id = next_[id])
                        if ((points_[id] - p).Length() <= hair_) return id;
                }
        const auto id = static_cast<std::uint32_t>(points_.size());
        points_.push_back(p);
        const auto [slot, added] = first_.try_emplace(Key(Cell(p.x), Cell(p.y), Cell(p.z)), id);
        next_.push_back(added ? kNone : slot->second);
        slot->second = id;
        return id;
    }
    const std::vector<Vec3>& Points() const { return points_; }

  private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::int64_t Cell(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
    static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z) {
        // Cells of a surface in range: 2^21 each way is plenty for 16 millionths.
        const auto part = [](std::int64_t v) { return static_cast<std::uint64_t>(v) & 0x1fffff; };
        return part(x) << 42 | part(y) << 21 | part(z);
    }

    double hair_, cell_;
    std::vector<Vec3> points_;
    std::vector<std::uint32_t> next_;  // the corner before in the same cell
    std::unordered_map<std::uint64_t, std::uint32_t> first_;
};

Vec3 PointAt(std::span<const float> positions, std::uint32_t index) {
    return {positions[3 * index], positions[3 * index + 1], positions[3 * index + 2]};
}

}  // namespace

void KeepVisibleTriangles(std::span<const float> positions, std::span<const std::uint32_t> indices,
                          const Affine& eyeFromSurface, const CullView& view, CullRules rules,
                          std::span<const Occluder> occluders, std::vector<std::uint32_t>& kept) {
    TriangleCull cull;
    cull.Run(positions, indices, eyeFromSurface, view, rules, occluders);
    kept = cull.Kept();
}

void TriangleCull::Project(std::span<const float> positions, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const Vec3 p = PointAt(positions, static_cast<std::uint32_t>(i));
        const double error = kRelativeError * (scale_ * p.Length() + reach_) + 1e-30;
        corners_[i] = ProjectCorner(eye_.Point(p), error, view_);
    }
}

std::size_t TriangleCull::Collect(std::span<const std::uint32_t> indices) {
    std::size_t first = SIZE_MAX, w = 0;
    const std::size_t before = kept_.size();
    kept_.resize(indices.size() - indices.size() % 3);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (hidden_[t / 3]) continue;
        for (std::size_t k = 0; k < 3; ++k, ++w)
            if (kept_[w] != indices[t + k] || w >= before) {
                kept_[w] = indices[t + k];
                first = std::min(first, w);
            }
    }
    kept_.resize(w);
    if (w != before) first = std::min(first, std::min(w, before));
    return std::min(first, w);
}

void TriangleCull::Run(std::span<const float> positions, std::span<const std::uint32_t> indices,
                       const Affine& eyeFromSurface, const CullView& view, CullRules rules,
                       std::span<const Occluder> occluders) {
    eye_ = eyeFromSurface;
    view_ = view;
    rules_ = rules;
    occluders_.assign(occluders.begin(), occluders.end());
    scale_ = Norm(eyeFromSurface.linear);
    reach_ = eyeFromSurface.translation.Length();
    const std::size_t count = positions.size() / 3;
    corners_.assign(count, {});
    Project(positions, 0, count);
    hidden_.assign(indices.size() / 3, 1);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        hidden_[t / 3] =
            Hidden(corners_[a], corners_[b], corners_[c], rules_, occluders_, view_.near);
    }
    kept_.clear();
    Collect(indices);
}

std::size_t TriangleCull::Redo(std::span<const float> positions,
                               std::span<const std::uint32_t> indices,
                               std::span<const std::uint8_t> movedPages, std::uint32_t pageSize) {
    const std::size_t count = corners_.size();
    const auto moved = [&](std::uint32_t vertex) {
        const std::size_t page = vertex / pageSize;
        return page < movedPages.size() && movedPages[page] != 0;
    };
    for (std::size_t page = 0; page < movedPages.size(); ++page)
        if (movedPages[page])
            Project(positions, std::min(count, page * pageSize),
                    std::min(count, (page + 1) * pageSize));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        if (!moved(a) && !moved(b) && !moved(c)) continue;
        hidden_[t / 3] =
            Hidden(corners_[a], corners_[b], corners_[c], rules_, occluders_, view_.near);
    }
    return Collect(indices);
}

std::optional<SurfaceBall> InscribedBall(std::span<const SurfaceGeometry> parts) {
    double extent = 0;
    std::size_t triangles = 0;
    for (const SurfaceGeometry& part : parts) {
        for (float value : part.positions) extent = std::max(extent, std::fabs(double(value)));
        if (part.indices.size() % 3 != 0) return std::nullopt;
        triangles += part.indices.size() / 3;
    }
    if (triangles < 4 || !(extent > 0) || !std::isfinite(extent)) return std::nullopt;
    Welder welder(extent * 1e-6);
    std::vector<std::vector<std::uint32_t>> idOf(parts.size());
    for (std::size_t s = 0; s < parts.size(); ++s) {
        const auto positions = parts[s].positions;
        for (std::size_t i = 0; i < positions.size() / 3; ++i)
            idOf[s].push_back(welder.Id(PointAt(positions, static_cast<std::uint32_t>(i))));
    }
    Vec3 sum;
    for (const Vec3& p : welder.Points()) sum = sum + p;
    const Vec3 centre = sum * (1.0 / static_cast<double>(welder.Points().size()));

    // Closed and consistently turned: every edge runs once each way.
    std::vector<std::uint64_t> edges;
    edges.reserve(3 * triangles);
    const auto edge = [](std::uint32_t from, std::uint32_t to) {
        return (static_cast<std::uint64_t>(from) << 32) | to;
    };
    double inner = INFINITY, outer = 0;
    for (std::size_t s = 0; s < parts.size(); ++s) {
        const auto [positions, indices] = parts[s];
        const std::size_t count = positions.size() / 3;
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const std::uint32_t corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
            for (std::uint32_t index : corner)
                if (index >= count) return std::nullopt;
            const std::uint32_t id[3] = {idOf[s][corner[0]], idOf[s][corner[1]],
                                         idOf[s][corner[2]]};
            // A triangle with two corners in one place gives no fragment, and its two other
            // edges run both ways between the same corners.
            if (id[0] == id[1] || id[1] == id[2] || id[2] == id[0]) continue;
            for (int k = 0; k < 3; ++k) edges.push_back(edge(id[k], id[(k + 1) % 3]));
            const Vec3 p0 = PointAt(positions, corner[0]);
            const Vec3 normal =
                (PointAt(positions, corner[1]) - p0).Cross(PointAt(positions, corner[2]) - p0);
            const double length = normal.Length();
            if (!(length > 0)) return std::nullopt;
            inner = std::min(inner, normal.Dot(p0 - centre) / length);
            for (std::uint32_t index : corner)
                outer = std::max(outer, (PointAt(positions, index) - centre).Length());
        }
    }
    // No edge twice, and the edges turned round are the same set.
    std::vector<std::uint64_t> reversed(edges.size());
    std::transform(edges.begin(), edges.end(), reversed.begin(),
                   [](std::uint64_t e) { return e << 32 | e >> 32; });
    std::sort(edges.begin(), edges.end());
    std::sort(reversed.begin(), reversed.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end() || edges != reversed)
        return std::nullopt;
    if (!(inner > 0)) return std::nullopt;
    return SurfaceBall{centre, inner, outer};
}

std::optional<Occluder> OccluderInView(const SurfaceBall& ball, const Affine& eyeFromSurface,
                                       const CullView& view, int depthBits) {
    const Mat3& m = eyeFromSurface.linear;
    const Vec3 c0 = m.Column(0), c1 = m.Column(1), c2 = m.Column(2);
    const double s = c0.Length();
    const double tolerance = 1e-6 * s * s;
    if (!(s > 0) || std::fabs(c1.Length() - s) > 1e-6 * s ||
        std::fabs(c2.Length() - s) > 1e-6 * s || std::fabs(c0.Dot(c1)) > tolerance ||
        std::fabs(c1.Dot(c2)) > tolerance || std::fabs(c2.Dot(c0)) > tolerance)
        return std::nullopt;
    const Vec3 centre = eyeFromSurface.Point(ball.centre);
    const double inner = s * ball.inner, outer = s * ball.outer;
    const double ahead = -centre.z;
    // From inside the outer ball the eye may be inside the surface, facing its backs.
    if (!(centre.Length() > outer * (1 + 1e-6)) || !(ahead > view.near)) return std::nullopt;
    // What lies behind the front faces must stay behind them by some steps of the depth
    // buffer, measured along the steepest ray of the view.
    const double farthest = std::min(ahead + outer, view.far);
    const double step = farthest * farthest * (view.far - view.near) /
                        (view.far * view.near * std::ldexp(1.0, depthBits));
    const double steepest = view.near / std::sqrt(view.near * view.near + view.right * view.right +
                                                  view.top * view.top);
    const double margin = 16 * step / steepest + kRelativeError * (centre.Length() + outer);
    // The ball that hides stays wholly beyond the near plane.
    const double radius = std::min(inner - margin, (ahead - view.near) * (1 - 1e-6));
    if (!(radius > inner / 4)) return std::nullopt;
    Occluder o{centre, radius};
    const double reach = ahead - view.near;  // from the near plane to the centre
    if (reach < outer) {
        o.cut_x = centre.x;
        o.cut_y = centre.y;
        o.cut_radius = std::sqrt(outer * outer - reach * reach) * (1 + 1e-5) +
                       kRelativeError * (centre.Length() + outer);
    }
    return o;
}
