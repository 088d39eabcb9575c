/*
 * Builds the sky geometry once; after that, only its pivot moves and one band can change colour.
 * Init creates the pivot first, because the star mesh and the three bands are parented to it, then
 * gives each layer its render state and texture. CreatePanorama lays down six vertices per
 * segment, and UpdatePanoramaColor relies on that layout when it rewrites the colours. The random
 * draws form one sequence, so adding, removing or swapping a draw shifts those after it and
 * changes the sky for a given seed.
 */
#include "scene/milkyway.h"

#include <cmath>

#include "platform/core/degrees.h"
#include "platform/core/random.h"
#include "platform/kit/texture.h"
#include "platform/kit/transform.h"

namespace {

// Only alpha is converted, from 0..255 to 0..1: 128 becomes about 0.5, while red, green and blue
// are passed on as they are.
void ColourVertex(TSurface& surface, int index, const TMilkyway::Colour& rgb) {
    surface.SetColour(index, rgb[0], rgb[1], rgb[2], static_cast<float>(rgb[3]) / 255.0f);
}

// The colour classes of the background stars: red, green, blue and a size factor.
struct StarClass {
    int r, g, b;
    float size;
};
// Indexed by the result of StarClassOf. CreateStarSphere doubles the colours, so the first entry
// ends up as 192, 208, 224.
constexpr StarClass kStarClasses[8] = {
    {96, 104, 112, 0.1f}, {80, 88, 255, 1.5f}, {80, 128, 255, 1.25f}, {100, 100, 100, 1.0f},
    {128, 100, 80, 0.9f}, {128, 80, 40, 0.8f}, {255, 64, 0, 0.7f},    {64, 16, 0, 0.6f},
};

// The class of a draw k in [0, 1); a draw of exactly 0 keeps the previous class.
int StarClassOf(double k, int previous) {
    // The bounds fall from high to low, so the first one exceeded decides: 0.8 fails 0.92 and 0.85
    // but passes 0.78, which gives class 2. Draws above 0 and up to 0.5 end in class 7.
    constexpr float kBounds[7] = {0.92f, 0.85f, 0.78f, 0.71f, 0.64f, 0.57f, 0.5f};
    for (int c = 0; c < 7; ++c)
        if (k > kBounds[c]) return c;
    return k > 0 ? 7 : previous;
}

float R(double lo, double hi) {
    return static_cast<float>(RandomDouble(lo, hi));
}

}  // namespace

// Reads the textures, masterpivot and the settings for segments, stars, blending and effects, so
// they must be set before the call.
int TMilkyway::Init() {
    Pivot = CreatePivot(masterpivot);
    CreateStarSphere(Pivot);
    Panorama = CreatePanorama(Pivot, PanoRGB1, PanoRGB2, PanoRGB3);
    StarDetail = CreatePanorama(Pivot, StarsRGB1, StarsRGB2, StarsRGB3);
    Detail = CreatePanorama(Pivot, DetailRGB1, DetailRGB2, DetailRGB3);

    EntityFX(StarSphere, FX_StarSphere);
    EntityFX(Panorama, FX_Panorama);
    EntityFX(StarDetail, FX_StarDetail);
    EntityFX(Detail, FX_Detail);
    // The higher order is drawn earlier, which puts the panorama at the back and the stars in
    // front.
    EntityOrder(Panorama, 1000);
    EntityOrder(Detail, 750);
    EntityOrder(StarDetail, 500);
    EntityOrder(StarSphere, 250);
    EntityBlend(StarSphere, BLEND_StarSphere);
    EntityBlend(Panorama, BLEND_Panorama);
    EntityBlend(StarDetail, BLEND_StarDetail);
    EntityBlend(Detail, BLEND_Detail);
    EntityTexture(StarSphere, StarSphereTexture, 0, 0);
    EntityTexture(Panorama, PanoramaTexture, 0, 0);
    EntityTexture(StarDetail, StarsTexture, 0, 0);
    EntityTexture(Detail, DetailTexture, 0, 0);

    // The first draw is the v offset, the second the u offset.
    ScaleTexture(DetailTexture, 0.25f, 1.0f);
    // Separate statements fix the order of the two draws; as arguments of one call they would be
    // evaluated in an unspecified order.
    float p = R(0, 1);
    float q = R(0, 1);
    PositionTexture(DetailTexture, q, p);
    ScaleTexture(StarsTexture, 0.125f, 0.5f);
    p = R(0, 1);
    q = R(0, 1);
    PositionTexture(StarsTexture, q, p);

    TextureBlend(StarSphereTexture, TEXBLEND_StarSphere);
    TextureBlend(PanoramaTexture, TEXBLEND_Panorama);
    TextureBlend(DetailTexture, TEXBLEND_Detail);
    TextureBlend(StarsTexture, TEXBLEND_StarDetail);
    return 0;
}

// The pivot goes last, and StarDetail, which has no line of its own here, goes with it as its
// child.
int TMilkyway::Remove() {
    if (Panorama) FreeEntity(Panorama);
    if (StarSphere) FreeEntity(StarSphere);
    if (Detail) FreeEntity(Detail);
    if (Pivot) FreeEntity(Pivot);
    return 0;
}

int TMilkyway::UpdatePanoramaColor(const Colour& rgb1, const Colour& rgb2, const Colour& rgb3) {
    auto surface = GetSurface(Panorama, 1);
    if (!surface) return 0;
    // Walks whole segments of six vertices; k / 2 turns the vertex pairs 0-1, 2-3 and 4-5 into the
    // bottom, middle and top rows.
    for (int n = 0; n + 5 < surface->CountVertices(); n += 6) {
        const Colour* rows[3] = {&rgb1, &rgb2, &rgb3};
        for (int k = 0; k < 6; ++k) ColourVertex(*surface, n + k, *rows[k / 2]);
    }
    return 0;
}

std::shared_ptr<TMesh> TMilkyway::CreatePanorama(Ref<TEntity> parent, const Colour& rgb1,
                                                 const Colour& rgb2, const Colour& rgb3) {
    auto mesh = CreateMesh(parent);
    auto surface = CreateSurface(mesh);
    const float step = 360.0f / static_cast<float>(Segments);
    const Colour* rows[3] = {&rgb1, &rgb2, &rgb3};
    const float heights[3] = {-Height, 0, Height};
    const float vs[3] = {1.0f, 0.5f, 0.0f};
    for (float a = 0; a < 360; a += step) {
        // The last segment's far edge wraps to angle 0 while its u reaches 0: the seam.
        const float a2 = std::fmod(a + step, 360.0f);
        const float x1 = static_cast<float>(Scale * CosDeg(a)),
                    z1 = static_cast<float>(Scale * SinDeg(a));
        const float x2 = static_cast<float>(Scale * CosDeg(a2)),
                    z2 = static_cast<float>(Scale * SinDeg(a2));
        // u2 is taken from a + step, not from the wrapped a2. With 360 segments the last one runs
        // from u 1/360 to 0; with a2 it would run to 1 and squeeze the whole texture into one
        // segment.
        const float u1 = 1 - a / 360, u2 = 1 - (a + step) / 360;
        const int n = surface->CountVertices();
        // Row 0, 1 or 2 takes vertices n + 2 * row and the one after it. Segments share no
        // vertices, so the seam can hold two different u values at one place.
        for (int row = 0; row < 3; ++row) {
            surface->AddVertex(x1, heights[row], z1, u1, vs[row]);
            surface->AddVertex(x2, heights[row], z2, u2, vs[row]);
            ColourVertex(*surface, n + 2 * row, *rows[row]);
            ColourVertex(*surface, n + 2 * row + 1, *rows[row]);
        }
        // Two triangles for the lower quad, two for the upper. All four wind the same way, so a
        // changed index order would turn one of them to face the other side.
        surface->AddTriangle(n, n + 1, n + 3);
        surface->AddTriangle(n + 3, n + 2, n);
        surface->AddTriangle(n + 2, n + 5, n + 4);
        surface->AddTriangle(n + 5, n + 2, n + 3);
    }
    return mesh;
}

// Puts all the stars as quads into one mesh with one surface. The members star, r, g and b keep
// the values of the last star afterwards.
void TMilkyway::CreateStarSphere(Ref<TEntity> parent) {
    StarSphere = CreateMesh(parent);
    auto surface = CreateSurface(StarSphere);
    starlist.clear();
    int colourClass = 0;
    for (int i = 0; i < Stars; ++i) {
        star = std::make_shared<TQuad>();
        star->mesh = StarSphere;
        star->surf = surface;

        const float sizeHigh = R(0.4, 0.6);
        const float sizeLow = R(0.2, 0.4);
        star->scalex = R(sizeLow, sizeHigh) * StarScale;
        // The limit for y is itself random, which gathers the small stars towards the middle
        // plane; the large ones get the full MaxAngle below.
        float band = R(-MaxAngle, MaxAngle);
        // With FixedStars at 0.04 the draw must exceed 0.96, about one star in 25. The nested
        // draws then give a size from 0.5 to below 2, before StarScale and the class factor.
        if (R(0, 1) > 1 - FixedStars) {  // a large star
            const float c = R(1.5, 2);
            const float d = R(1.25, c);
            const float e = R(1, d);
            const float low = R(0.5, 1);
            star->scalex = R(low, e) * StarScale;
            band = MaxAngle;
        }
        star->scaley = star->scalex;

        const double k = RandomDouble(0, 1);
        colourClass = StarClassOf(k, colourClass);
        const StarClass& look = kStarClasses[colourClass];
        r = look.r;
        g = look.g;
        b = look.b;
        star->scalex *= look.size;
        star->scaley *= look.size;
        star->RGB = {2 * r, 2 * g, 2 * b, 255};

        star->x = R(-100, 100);
        star->y = R(-band, band);
        star->z = R(-100, 100);
        // TFormNormal reduces the point to a direction of length 1, and the factor s places it 1
        // to 1.5 times Scale away: 8192 to 12288 by default. TFormedX, TFormedY and TFormedZ
        // return the result of the latest transform, so no other may come between.
        TFormNormal(star->x, star->y, star->z, nullptr, nullptr);
        const float s = R(1, 1.5);
        star->x = TFormedX() * Scale * s;
        star->y = TFormedY() * Scale * s;
        star->z = TFormedZ() * Scale * s;

        star->Add(0, 0);
        star->AlignToTarget(star->x, star->y, star->z, 0, 1);
        starlist.push_back(star);
    }
}

// Copies the position but not the rotation, so the camera can turn inside the sky. It is read in
// world space and written relative to masterpivot, which agree while that pivot sits unmoved at
// the origin.
int TMilkyway::KeepPosition(Ref<TEntity> entity) {
    PositionEntity(Pivot, EntityX(entity, 1), EntityY(entity, 1), EntityZ(entity, 1), 0);
    return 0;
}
