// Cull and draw: the triangles of a surface a view may see, the closed opaque meshes that
// hide what lies behind them from the blended surfaces, and the draw of one surface.
#include "platform/kit/gl_backend.h"

#include <algorithm>
#include <optional>
#include <span>

#include "platform/kit/entity.h"
#include "platform/kit/mesh.h"

namespace gl_backend {
namespace {

// Below this many triangles a surface costs less to draw whole than to sort.
constexpr int kCullMinimum = 64;

void Counted(std::size_t indices) {
    ++counts.draws;
    counts.triangles += static_cast<long>(indices / 3);
}

// The surfaces of one entity, from items[first] on: where they end, and whether all of them
// are opaque, depth-writing and turned as the kit made them (a mirrored space turns the outer
// faces away, and culls them).
std::size_t SolidRun(const std::vector<DrawItem>& items, std::size_t first, const Pass& pass,
                     bool& solid) {
    std::size_t end = first;
    solid = true;
    for (; end < items.size() && items[end].entity == items[first].entity; ++end) {
        const Look& look = items[end].look;
        const Affine eye = pass.view * items[end].world;
        solid = solid && items[end].entity->order == 0 && !look.blended && !look.masked &&
                ((look.fx & 16) || eye.linear.Determinant() < 0);
    }
    return end;
}

std::optional<SurfaceBall> BallOf(TMesh& mesh, const std::vector<DrawItem>& items,
                                  std::size_t first, std::size_t end) {
    std::vector<std::pair<const TSurface*, std::uint64_t>> from;
    for (std::size_t i = first; i < end; ++i)
        from.emplace_back(items[i].surface, items[i].surface->Revision());
    if (from != mesh.ball.from) {
        std::vector<SurfaceGeometry> parts;
        for (std::size_t i = first; i < end; ++i)
            parts.push_back({items[i].surface->Positions(), items[i].surface->Indices()});
        mesh.ball = {std::move(from), InscribedBall(parts)};
    }
    return mesh.ball.ball;
}

}  // namespace

CullRules RulesFor(const DrawItem& item, const Pass& pass) {
    return {.back_faces = !(item.look.fx & 16),
            .fill = !wireframe && pass.single_sample,
            .depth_tested = item.entity->order == 0 && item.look.blended};
}

// The triangles of the surface this view may see: all of them (nullptr) or those kept.
const std::vector<std::uint32_t>* VisibleTriangles(TSurface& surface, const Affine& eye,
                                                   CullRules rules, const Pass& pass) {
    if (!cull_hidden || surface.CountTriangles() < kCullMinimum) return nullptr;
    SurfaceCulling& c = surface.Culling();
    const auto occluders = rules.depth_tested ? std::span<const Occluder>(pass.occluders)
                                              : std::span<const Occluder>();
    const bool sameView = c.eye == eye && c.view == pass.cull_view && c.rules == rules &&
                          std::ranges::equal(c.occluders, occluders);
    const auto& kept = c.cull.Kept();
    if (sameView && c.shape == surface.ShapeRevision() && shortcuts) {
        if (c.revision != surface.Revision()) {
            const std::size_t from = c.cull.Redo(surface.Positions(), surface.Indices(),
                                                 c.moved.pages, VertexChanges::kPage);
            if (from < kept.size()) {
                c.stale.Add(static_cast<std::uint32_t>(from));
                c.stale.Add(static_cast<std::uint32_t>(kept.size() - 1));
            }
        }
    } else if (!sameView || c.revision != surface.Revision()) {
        c.cull.Run(surface.Positions(), surface.Indices(), eye, pass.cull_view, rules, occluders);
        c.eye = eye;
        c.view = pass.cull_view;
        c.rules = rules;
        c.occluders.assign(occluders.begin(), occluders.end());
        c.stale = {0, static_cast<std::uint32_t>(kept.size())};
    }
    c.revision = surface.Revision();
    c.shape = surface.ShapeRevision();
    c.moved.Clear();
    return kept.size() == surface.Indices().size() ? nullptr : &kept;
}

// Each closed opaque mesh of order 0 hides what lies behind the ball inside it from the blended
// surfaces, which come after every opaque one.
void FindOccluders(const std::vector<DrawItem>& items, Pass& pass) {
    if (wireframe || pass.depth_bits <= 0) return;
    for (std::size_t first = 0; first < items.size();) {
        bool solid = false;
        const std::size_t end = SolidRun(items, first, pass, solid);
        auto* mesh = dynamic_cast<TMesh*>(items[first].entity);
        if (solid && mesh)
            if (auto ball = BallOf(*mesh, items, first, end))
                if (auto occluder = OccluderInView(*ball, pass.view * items[first].world,
                                                   pass.cull_view, pass.depth_bits))
                    pass.occluders.push_back(*occluder);
        first = end;
    }
}

// The triangles the view may see (nullptr: all of them), their list sent where it changed.
void DrawTriangles(TSurface& surface, const std::vector<std::uint32_t>* visible) {
    if (visible) {
        SurfaceBuffers& b = surface.Buffers();
        SurfaceCulling& c = surface.Culling();
        const auto count = static_cast<std::uint32_t>(visible->size());
        SyncBuffer(GL_ELEMENT_ARRAY_BUFFER, b.visible, b.visible_capacity, visible->data(), count,
                   sizeof(std::uint32_t), c.stale);
        c.stale.Clear();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
        Counted(count);
    } else {
        SyncIndices(surface);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(surface.Indices().size()),
                       GL_UNSIGNED_INT, nullptr);
        Counted(surface.Indices().size());
    }
}

void Draw(const DrawItem& item, Pass& pass) {
    TSurface& surface = *item.surface;
    const Look& look = item.look;
    bool lit = !(look.fx & 1);
    bool vertexColours = (look.fx & 2) != 0;

    const Affine eye = pass.view * item.world;
    const std::vector<std::uint32_t>* visible =
        VisibleTriangles(surface, eye, RulesFor(item, pass), pass);
    if (visible && visible->empty()) return;

    LoadMatrix(eye);
    BlendState(look);
    SetToggle(GL_DEPTH_TEST, item.entity->order == 0);
    glDepthMask(look.blended ? GL_FALSE : GL_TRUE);
    SetToggle(GL_CULL_FACE, !(look.fx & 16));
    SetToggle(GL_ALPHA_TEST, look.masked);
    SetToggle(GL_LIGHTING, lit);
    SetToggle(GL_COLOR_MATERIAL, lit);
    glShadeModel((look.fx & 4) ? GL_FLAT : GL_SMOOTH);

    if (!surface.Buffers().garbage) surface.Buffers().garbage = SharedGlGarbage();
    SyncAttribute(surface, kAttribPosition, surface.Positions().data(), 3 * sizeof(float));
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    if (lit) {
        SyncAttribute(surface, kAttribNormal, surface.Normals().data(), 3 * sizeof(float));
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, nullptr);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (vertexColours) {
        SyncAttribute(surface, kAttribColour, surface.ColourBytes().data(), 4);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4fv(look.colour);
    }

    int units = BindLayers(surface, look);
    if (vertexColours && look.colour[3] < 1) EntityAlphaUnit(units++, look.colour[3]);
    DisableUnitsFrom(units);
    units_enabled = units;

    DrawTriangles(surface, visible);
}

}  // namespace gl_backend
