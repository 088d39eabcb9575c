/*
 * Sets vertex colours directly, or recomputes them from a stored copy. StoreVertexColors fills the
 * global VertexColorTable and FadeVertexColors reads it, both through ForEachTableSurface, which
 * skips surfaces too large for the table. The table has to be created first, then stored from the
 * same mesh before fading, as each store overwrites the entries of the one before.
 */
#include "utility/vertex_colours.h"

#include <functional>

#include "platform/core/numeric.h"
#include "platform/kit/mesh.h"
#include "utility/colour.h"

namespace {

constexpr int kVertexColorTableSize = 65536;

// Calls serve(surface) for every surface of the mesh that the table can hold; false when one
// was left out.
bool ForEachTableSurface(Ref<TMesh> mesh, const std::function<void(TSurface&)>& serve) {
    bool all = true;
    for (int i = 1; i <= CountSurfaces(mesh); ++i) {
        auto surface = GetSurface(mesh, i);
        // Until the table is created its size is 0, so a surface with vertices is skipped and the
        // result is false.
        if (surface->CountVertices() > static_cast<int>(VertexColorTable.size()))
            all = false;
        else
            serve(*surface);
    }
    return all;
}

// Channel 255 with factor 0.5 gives s of about 0.498 and a result of about 191.
float Faded(int channel, float factor) {
    const float s = (static_cast<float>(channel) - 127.5f) / 128 * factor;
    return 255 - (1 - s) * 127.5f;
}

}  // namespace

void CreateVertexColorTable() {
    VertexColorTable.assign(kVertexColorTableSize, 0);
}

bool StoreVertexColors(Ref<TMesh> mesh) {
    // Channels are truncated to whole numbers here, so a red of 127.9 is stored as 127.
    return ForEachTableSurface(mesh, [](TSurface& s) {
        for (int j = 0; j < s.CountVertices(); ++j)
            VertexColorTable[j] =
                MakeARGB(TruncToInt(VertexRed(&s, j)), TruncToInt(VertexGreen(&s, j)),
                         TruncToInt(VertexBlue(&s, j)), TruncToInt(VertexAlpha(&s, j)));
    });
}

bool FadeVertexColors(Ref<TMesh> mesh, float factor) {
    return ForEachTableSurface(mesh, [factor](TSurface& s) {
        for (int j = 0; j < s.CountVertices(); ++j) {
            // Starting from the stored colour, not the current one, keeps repeated fades from
            // adding up: a fade by 0.5 and then by 1 ends the same as a fade by 1 alone.
            const int c = VertexColorTable[j];
            VertexColor(&s, j, Faded(GetRed(c), factor), Faded(GetGreen(c), factor),
                        Faded(GetBlue(c), factor), 1.0f);
        }
    });
}

void SetMeshVertexColors(Ref<TMesh> mesh, int red, int green, int blue, float alpha) {
    for (int i = 1; i <= CountSurfaces(mesh); ++i)
        SetSurfaceVertexColors(GetSurface(mesh, i), red, green, blue, alpha);
}

void SetMeshVertexAlpha(Ref<TMesh> mesh, float alpha) {
    for (int i = 1; i <= CountSurfaces(mesh); ++i) {
        auto s = GetSurface(mesh, i);
        // The colour is read back and written again because VertexColor sets colour and alpha
        // together.
        for (int j = 0; j < s->CountVertices(); ++j)
            VertexColor(s, j, VertexRed(s, j), VertexGreen(s, j), VertexBlue(s, j), alpha);
    }
}

void SetSurfaceVertexColors(Ref<TSurface> surface, int red, int green, int blue, float alpha) {
    for (int j = 0; j < CountVertices(surface); ++j)
        VertexColor(surface, j, static_cast<float>(red), static_cast<float>(green),
                    static_cast<float>(blue), alpha);
}
