/*
 * Builds the star scene, recolours it for a new system and animates it. SetStarColors fills the
 * colour globals from the table, ApplyGlowColors copies them to StarRGB and the two glow rings,
 * and SetupStarVisuals scales the scene and respawns the flares from StarRGB. UpdateStarDetail
 * then fits sizes and glow to the camera's distance and calls UpdateStarFlares once its interval
 * has passed. After a system switch SetStarColors must run before SetupStarVisuals, or the new
 * star keeps the old colours.
 */
#include "scene/star_display.h"

#include <cmath>
#include <string>

#include "base/flags.h"
#include "base/math_functions.h"
#include "platform/core/clock.h"
#include "platform/core/numeric.h"
#include "platform/core/random.h"
#include "platform/kit/texture.h"
#include "platform/kit/transform.h"
#include "scene/star_meshes.h"
#include "starsystem/tsystem.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/screen.h"

namespace {

// The strengths a1 and a2 are divided by 255 where they are used: 128 means about 0.5, and the 999
// of type A about 3.9, well above full strength.
struct StarColour {
    const char* type;
    int r, g, b, a1, a2;
};

// Star colour and glow strengths by spectral type; any other type is black without glow.
constexpr StarColour kStarColours[] = {
    {"W", 96, 104, 112, 128, 255}, {"O", 80, 88, 255, 128, 255}, {"B", 80, 128, 255, 0, 255},
    {"A", 100, 100, 100, 0, 999},  {"F", 128, 100, 80, 64, 255}, {"G", 128, 80, 40, 255, 128},
    {"K", 255, 48, 0, 64, 192},    {"M", 64, 16, 0, 64, 192},
};

std::shared_ptr<TTexture> MediaTexture(const std::string& key) {
    return Media ? Media->GetTexture(key) : nullptr;
}

std::shared_ptr<TCamera> Camera() {
    return MainCam ? MainCam->cam : nullptr;
}

std::shared_ptr<TSprite> GlowSprite(const std::string& key, int order) {
    auto sprite = CreateSprite();
    EntityTexture(sprite, MediaTexture(key), 0, 0);
    EntityFX(sprite, 17);
    EntityBlend(sprite, 3);
    EntityOrder(sprite, order);
    return sprite;
}

std::shared_ptr<TMesh> CoronaRing(float outer, int blend, int r, int g, int b) {
    // The alpha runs from 1 at the inner edge to 0 at the outer one, which makes the corona fade
    // outwards. The inner radius of 1 matches the unit sphere of StarBody.
    return CreateRing(StarPivot, 1.0f, outer, RingSegments, 35, blend, r, g, b, 1.0f, r, g, b, 0.0f,
                      0);
}

std::shared_ptr<TMesh> FlareMesh(const std::string& key, int cols, int rows, int fx) {
    auto texture = MediaTexture(key);
    // Scaling by the sheet's columns and rows makes one texture unit one cell, the unit in which
    // TQuad::UpdateAnimation writes its coordinates.
    ScaleTexture(texture, static_cast<float>(cols), static_cast<float>(rows));
    TextureBlend(texture, 2);
    auto mesh = CreateMesh(StarPivot);
    // BuildStarScene fetches this surface as number 1 and hands it to the quads.
    CreateSurface(mesh);
    EntityTexture(mesh, texture, 0, 0);
    EntityBlend(mesh, 3);
    EntityFX(mesh, fx);
    return mesh;
}

// The corona ring's inner edge glows with the star colour raised by f; its outer edge fades.
void ColourGlowRing(Ref<TMesh> ring, float f, float alpha) {
    // For type G the first strength gives f = 1, so the inner edge gets 256, 160, 80 from the
    // star's 128, 80, 40.
    SetRingColors(ring, TruncToInt(StarR * (1 + f)), TruncToInt(StarG * (1 + f)),
                  TruncToInt(StarB * (1 + f)), alpha, StarR, StarG, StarB, 0.0f);
}

int GiantFlag() {
    return CurrentSystem ? CurrentSystem->Giant : 0;
}

bool IsWolfRayet() {
    return CurrentSystem && CurrentSystem->SpectralType == "W";
}

// A new place, size, colour and speed for the flare; under init the start frame stays.
void RespawnFlare(TQuad& quad, int init, int giant, bool hideRadial) {
    const float x = static_cast<float>(RandomDouble(-100, 100));
    const float y = static_cast<float>(RandomDouble(-100, 100));
    const float z = static_cast<float>(RandomDouble(-100, 100));
    // Without a source or target space this just normalises, moving the random point of the cube
    // onto the unit sphere. The body is spherified in the same way, so the flare sits on its
    // surface.
    TFormNormal(x, y, z, nullptr, nullptr);
    const float px = TFormedX(), py = TFormedY(), pz = TFormedZ();
    // Under init UpdateStarFlares has already drawn a random frame; clearing it would make the
    // flares run in step.
    if (init == 0) quad.ani = 0;
    for (int i = 0; i < 3; ++i) {
        const double factor = RandomDouble(0.9, 1.1);
        // The variation can leave the range: a red of 255 times 1.1 is cut back to 255.
        quad.RGB[i] = ClampInt(TruncToInt(StarRGB[i] * factor), 0, 255);
    }
    // Slightly outside the unit sphere, so that a flat flare does not share its plane with the
    // body.
    quad.x = 1.001f * px;
    quad.y = 1.001f * py;
    quad.z = 1.001f * pz;
    if (quad.quadclass == 0) {
        quad.anispeed = static_cast<float>(RandomDouble(0.5, 0.75));
        const float top = giant == 1 ? 0.4f : 0.2f;
        // Each draw is the upper limit of the next, which crowds the sizes toward the small end:
        // draws of 0.15 and 0.08 leave a size between 0.025 and 0.08.
        const double inner = RandomDouble(0.1, top);
        const double middle = RandomDouble(0.05, inner);
        const float size = static_cast<float>(RandomDouble(0.025, middle));
        quad.scalex = quad.scaley = size;
        quad.Alpha = static_cast<float>(RandomDouble(0.125, 0.25));
        const float roll = static_cast<float>(RandomDouble(0, 360));
        // AlignToTarget writes the size, RGB and Alpha into the vertices, so these must be set
        // before it.
        quad.AlignToTarget(quad.x, quad.y, quad.z, roll, 1);
    } else {
        quad.anispeed = static_cast<float>(RandomDouble(0.25, 0.75));
        const float top = giant == 1 ? 0.32f : 0.16f;
        const double inner = RandomDouble(0.08, top);
        const double middle = RandomDouble(0.04, inner);
        float size = static_cast<float>(RandomDouble(0.02, middle));
        // About one radial flare in 200 is tripled. This comes before the call below, so its roll
        // of 30 times the size grows as well.
        if (RandomDouble(0, 1) > 0.995) size *= 3;
        quad.scalex = quad.scaley = size;
        quad.Alpha = static_cast<float>(RandomDouble(0.5, 1.0));
        // A hidden flare shrinks to nothing instead of leaving the list. Its frames go on
        // counting, and a respawn under another spectral type gives it a size again.
        if (hideRadial) quad.Alpha = quad.scalex = quad.scaley = 0;
        quad.AlignToTarget(quad.x, quad.y, quad.z, 30 * size, 2);
    }
}

}  // namespace

void BuildStarScene() {
    StarPivot = CreatePivot();
    // Six faces of 65 x 65 vertices, 25,350 in all, pushed out to radius 1. The real size comes
    // from the scale of StarPivot.
    StarBody = SpherifyMesh(CreateCubeSphere(64, StarPivot));
    PositionEntity(StarBody, 0, 0, 0);
    ScaleEntity(StarBody, 1, 1, 1);
    EntityFX(StarBody, 1);

    StarGlow1 = GlowSprite("STARGLOW1", -1);
    StarGlow2 = GlowSprite("STARGLOW2", -2);
    StarAtmo = GlowSprite("STARATMO", -3);

    auto detail1 = MediaTexture("STARDETAIL1"), detail2 = MediaTexture("STARDETAIL2");
    EntityTexture(StarBody, detail1, 0, 0);
    EntityTexture(StarBody, detail2, 0, 1);
    ScaleTexture(detail1, 0.125f, 0.125f);
    ScaleTexture(detail2, 0.03125f, 0.03125f);
    TextureBlend(detail1, 5);
    TextureBlend(detail2, 5);

    CoronaRing1 = CoronaRing(1.5f, 1, 0, 0, 0);
    CoronaRing2 = CoronaRing(2.0f, 3, 255, 255, 255);
    CoronaRing3 = CoronaRing(2.0f, 3, 255, 255, 255);
    // The inner edges move to 0.99, just inside the star's outline, so that no gap opens between
    // the body and its corona. The segment count must be the one the rings were created with.
    UpdateRingRadius(CoronaRing1, 0.99f, 1.5f, RingSegments);
    UpdateRingRadius(CoronaRing2, 0.99f, 1.1f, RingSegments);
    UpdateRingRadius(CoronaRing3, 0.99f, 2.0f, RingSegments);
    EntityOrder(CoronaRing1, 100);

    FlareUpdateTime = Millisecs();
    // The loop below draws its start frames from these counts, so they have to be set first.
    Flare1Frames = Flare1Rows * Flare1Cols;
    Flare2Frames = Flare2Rows * Flare2Cols;

    FlareMesh1 = FlareMesh("STARFLARE1", Flare1Cols, Flare1Rows, 51);
    FlareSurface1 = GetSurface(FlareMesh1, 1);
    FlareMesh2 = FlareMesh("STARFLARE2", Flare2Cols, Flare2Rows, 17);
    FlareSurface2 = GetSurface(FlareMesh2, 1);
    EntityAlpha(FlareMesh2, 1.0f);
    EntityOrder(FlareMesh2, 1);

    FlareQuads.clear();
    FlareQuads.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        TQuad& quad = FlareQuads.emplace_back();
        // About one flare in twenty is radial; the class decides which mesh, surface and sheet it
        // uses.
        if (RandomDouble(0, 1) > 0.95) quad.quadclass = 1;
        if (quad.quadclass == 0) {
            quad.mesh = FlareMesh1;
            quad.surf = FlareSurface1;
            quad.ani = static_cast<float>(RandomInt(0, Flare1Frames));
            quad.anispeed = static_cast<float>(RandomDouble(0.5, 0.75));
        } else {
            quad.mesh = FlareMesh2;
            quad.surf = FlareSurface2;
            quad.ani = static_cast<float>(RandomInt(0, Flare2Frames));
            quad.anispeed = static_cast<float>(RandomDouble(0.25, 0.75));
        }
        quad.Add(0, 0);
    }

    SetStarColors();
    SetupStarVisuals(1.0f, 1.0f);
    PointEntity(Camera(), StarBody, 0);
}

int CreateSystem(int index, int force) {
    SystemIndex = index;
    if (Flags) Flags->Set("TEST", 1);
    CurrentSystem = std::make_shared<TSystem>();
    CurrentSystem->id = SystemIndex;
    CurrentSystem->NewRandomSystem();
    // Set before CalcSystem runs, so that the calculation already works on a giant.
    if (force != 0) CurrentSystem->Giant = 1;
    CurrentSystem->CalcSystem();
    return 0;
}

float StarDisplayRadius(double radius) {
    // Root and logarithm compress the range: a star 100 times as wide as one of 696,000 km shows
    // at about 32.7 instead of 2.44, some 13 times as large. At 1 km the logarithm is 0, and the
    // result is positive only above that.
    const double root = std::sqrt(radius);
    return static_cast<float>(root / 1000 * std::log10(root));
}

int SetStarColors() {
    StarColour colour{"", 0, 0, 0, 0, 0};
    const std::string type = CurrentSystem ? CurrentSystem->SpectralType : "";
    for (const StarColour& row : kStarColours)
        if (type == row.type) {
            colour = row;
            break;
        }
    StarR = colour.r;
    StarG = colour.g;
    StarB = colour.b;
    StarA1 = colour.a1;
    StarA2 = colour.a2;
    StarRGB = {StarR, StarG, StarB, StarA1, StarA2};
    return 0;
}

int ApplyGlowColors() {
    // The keys move StarR to StarA2 directly. As every flare update comes through here, their
    // changes reach StarRGB and the rings without a system switch.
    StarRGB = {StarR, StarG, StarB, StarA1, StarA2};
    const float f1 = static_cast<float>(StarA1) / 255;
    const float f2 = static_cast<float>(StarA2) / 255;
    // The strength serves twice, raising the colour of the inner edge and setting its alpha.
    ColourGlowRing(CoronaRing2, f1, f1);
    ColourGlowRing(CoronaRing3, f2, f2);
    return 0;
}

int SetupStarVisuals(float glowFactor1, float glowFactor2) {
    StarRadius = StarDisplayRadius(CurrentSystem ? CurrentSystem->Radius : 0);
    // Body, rings and flares are children of StarPivot built around radius 1, so this one scale
    // sizes them together. The sprites have no parent and get their size in UpdateStarDetail.
    ScaleEntity(StarPivot, StarRadius, StarRadius, StarRadius);
    ApplyGlowColors();
    StarBrightness = 1.0f;
    EntityColor(FlareMesh1, StarRGB[0], StarRGB[1], StarRGB[2]);
    EntityColor(FlareMesh2, StarRGB[0], StarRGB[1], StarRGB[2]);
    const float d = EntityDistance(Camera(), StarBody) - StarRadius;
    const float f1 = static_cast<float>(StarA1) / 255;
    const float f2 = static_cast<float>(StarA2) / 255;
    ColourGlowRing(CoronaRing2, f1, f1 * glowFactor1);
    ColourGlowRing(CoronaRing3, f2, f2 * glowFactor2);
    EntityColor(StarBody, StarRGB[0] * f1, StarRGB[1] * f1, StarRGB[2] * f1);
    UpdateStarFlares(d, 1);
    return 0;
}

int UpdateStarFlares(float, int init) {
    const int giant = GiantFlag();
    const bool hideRadial = IsWolfRayet();
    for (TQuad& quad : FlareQuads) {
        const int frames = quad.quadclass == 0 ? Flare1Frames : Flare2Frames;
        const int cols = quad.quadclass == 0 ? Flare1Cols : Flare2Cols;
        // Every update leaves each quad showing the cell of Int(ani): one whose frame stays the
        // same keeps its coordinates as they are.
        const int shown = TruncToInt(quad.ani);
        if (init != 0) quad.ani = static_cast<float>(RandomInt(0, frames));
        quad.ani += quad.anispeed;
        // A sheet of 16 x 8 cells has 128 frames: 127.6 plus a speed of 0.5 passes the end, and
        // the flare starts over at frame 0 in a new place.
        const bool respawn = init != 0 || TruncToInt(quad.ani) >= frames;
        if (respawn) RespawnFlare(quad, init, giant, hideRadial);
        const int frame = TruncToInt(quad.ani);
        // Frame 37 on 16 columns is row 2, column 5.
        if (respawn || frame != shown) quad.UpdateAnimation(frame / cols, frame % cols);
    }
    ApplyGlowColors();
    const float c[3] = {static_cast<float>(TruncToInt(StarRGB[0] * StarBrightness)),
                        static_cast<float>(TruncToInt(StarRGB[1] * StarBrightness)),
                        static_cast<float>(TruncToInt(StarRGB[2] * StarBrightness))};
    EntityColor(StarBody, 2 * c[0], 2 * c[1], 2 * c[2]);
    EntityColor(StarGlow1, 2 * c[0], 2 * c[1], 2 * c[2]);
    EntityColor(StarGlow2, c[0], c[1], c[2]);
    EntityColor(StarAtmo, 2 * c[0], 2 * c[1], 2 * c[2]);
    return 0;
}

void UpdateStarDetail() {
    auto cam = Camera();
    // Measured from the display sphere, not the centre, so it is negative while the camera is
    // inside.
    const float dist = EntityDistance(cam, StarBody) - StarRadius;
    StarDistance = dist;
    const float s = CalcCoronaScale(cam, StarBody, 1.0f, StarRadius);
    float k = StarRadius;
    // Past 1000 radii the star grows with the distance, which stops it from shrinking further on
    // screen: at a radius of 2.4 and a distance of 5000, k is 5.
    if (dist / 1000 > k) k = dist / 1000;
    // The rings also inherit k from StarPivot, so s is relative to the star's own size.
    ScaleEntity(CoronaRing1, s, s, s);
    ScaleEntity(CoronaRing2, s, s, s);
    ScaleEntity(CoronaRing3, s, s, s);
    ScaleEntity(StarPivot, k, k, k);

    // A star of display radius 0 has no fade range: the glow is full once off the surface.
    const float range = 10 * StarRadius;
    // With a radius of 2.4 the glow rises from 0 at the surface through 0.5 at 12 units to 1 at
    // 24.
    const float a =
        range > 0 ? ClampFloat(MapRange(dist, 0, range, 0, 1, 0), 0, 1) : (dist > 0 ? 1.0f : 0.0f);
    FadeSpriteAtScreenEdge(StarGlow1, cam, a);
    // The second glow uses the result for its size too, so it shrinks as well as fades toward the
    // screen's edge.
    const float f = FadeSpriteAtScreenEdge(StarGlow2, cam, a);
    ScaleSprite(StarGlow1, 8 * k, 8 * k);
    ScaleSprite(StarGlow2, 16 * k * f, 16 * k * f);

    // At or inside the surface the glows stay at full strength instead of dividing by zero.
    const float glowAlpha = dist > 0 ? StarRadius / dist / 2 : 1.0f;
    EntityAlpha(CoronaRing2, glowAlpha);
    EntityAlpha(CoronaRing3, glowAlpha);
    // StarRadius is multiplied in because this sprite, unlike the rings, inherits no scale from
    // StarPivot.
    ScaleSprite(StarAtmo, 1.065f * s * StarRadius, 1.065f * s * StarRadius);
    EntityAlpha(StarAtmo, glowAlpha);
    SpriteViewMode(StarAtmo, 2);

    PointEntity(StarAtmo, cam, 0);
    // The rings are flat, so they must be turned again whenever the camera moves, or they would
    // narrow to a line.
    PointEntity(CoronaRing1, cam, 0);
    PointEntity(CoronaRing2, cam, 0);
    PointEntity(CoronaRing3, cam, 0);

    if (ClockAfter(Millisecs(), FlareUpdateTime)) {
        UpdateStarFlares(dist, 0);
        // The next deadline counts from now: after a long frame the flares advance by one step and
        // do not catch up.
        FlareUpdateTime = ClockAdvance(Millisecs(), 15);
    }
}

float CalcCoronaScale(Ref<TCamera> camera, Ref<TEntity> entity, float base, float radius) {
    const float d = EntityDistance(camera.get(), entity);
    const float squares = d * d - radius * radius;
    // At or inside the sphere no cone touches it: the corona keeps the star's size.
    if (!(squares > 0)) return base;
    // Seen from close by, a sphere's outline is wider than its radius at the centre. With d = 5
    // and radius 3 the factor is 5 / 4, so a ring through the centre needs 3.75 to meet the line
    // of sight that touches the sphere.
    return base * d / std::sqrt(squares);
}

float FadeSpriteAtScreenEdge(Ref<TSprite> sprite, Ref<TCamera> camera, float k) {
    CameraProject(camera, EntityX(sprite.get(), 1), EntityY(sprite.get(), 1),
                  EntityZ(sprite.get(), 1));
    const auto edge = [k](float value) {
        // A NaN would carry on into the sprite's alpha and size; as -1 it counts as the edge,
        // where f is 0 for k = 1.
        return std::isnan(value) ? -1.0f : ClampFloat(value, -1, 1);
    };
    const float nx = edge(MapRange(ProjectedX(), 0, ScreenWidth - k, -k, k, 0));
    const float ny = edge(MapRange(ProjectedY(), 0, ScreenHeight - k, -k, k, 0));
    // With k = 1, a sprite at three quarters of the width and half the height has nx = 0.5 and ny
    // = 0, so f is 0.5 and the alpha 1.
    const float f = (k - std::fabs(nx)) * (k - std::fabs(ny));
    EntityAlpha(sprite.get(), 2 * f);
    return f;
}
