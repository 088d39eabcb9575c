/*
 * Gives a surface a texture, colour, alpha and blend through a brush built for the call, and
 * appends one mesh's geometry to another surface. The append reads the mesh's first surface, moves
 * each point into the target's space and writes new vertices in a single colour.
 */
#include "utility/surface_paint.h"

#include "platform/kit/brush.h"
#include "platform/kit/mesh.h"
#include "platform/kit/transform.h"

void PaintSurfaceTexture(Ref<TSurface> surface, std::shared_ptr<TTexture> texture, int index,
                         int /*frame*/, int blend, int red, int green, int blue, float alpha) {
    auto brush =
        CreateBrush(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
    BrushAlpha(brush, alpha);
    BrushBlend(brush, blend);
    // The 0 is the texture's frame, whatever frame the caller named; index is the layer.
    BrushTexture(brush, std::move(texture), 0, index);
    PaintSurface(surface, brush);
}

void AddTransformedMesh(Ref<TMesh> mesh, Ref<TSurface> destination, Ref<TEntity> target, int red,
                        int green, int blue, float alpha) {
    auto source = GetSurface(mesh, 1);
    if (!source || !destination) return;
    // Counted once: the destination may be the source itself.
    const int triangles = source->CountTriangles();
    for (int t = 0; t < triangles; ++t) {
        int index[3];
        for (int corner = 0; corner < 3; ++corner) {
            const int i = TriangleVertex(source, t, corner);
            // The result is held by the kit until the next transform, so TFormedX, TFormedY and
            // TFormedZ must be read before another one runs.
            TFormPoint(VertexX(source, i), VertexY(source, i), VertexZ(source, i), mesh.get(),
                       target);
            // Each corner gets a vertex of its own, even where source triangles share one: 12
            // triangles add 36 vertices.
            index[corner] = AddVertex(destination, TFormedX(), TFormedY(), TFormedZ(),
                                      VertexU(source, i), VertexV(source, i), 0);
            VertexNormal(destination, index[corner], VertexNX(source, i), VertexNY(source, i),
                         VertexNZ(source, i));
            VertexColor(destination, index[corner], static_cast<float>(red),
                        static_cast<float>(green), static_cast<float>(blue), alpha);
        }
        // Keeping the corner order preserves the winding of the source triangle.
        AddTriangle(destination, index[0], index[1], index[2]);
    }
}
