/*
 * Keeps a quad as four consecutive vertices, starting at v, of a shared surface. Add appends the
 * vertices and triangles and records v; the other methods then rewrite positions, colours or
 * texture coordinates in place, so Add has to come first. Orientation arrives as two half-edge
 * vectors that LayCorners turns into corners. UpdateScale and AlignToTarget get theirs from one
 * static pivot, whose pose lasts only until the next of these calls.
 */
#include "scene/quad.h"

#include <cmath>

#include "platform/core/degrees.h"
#include "platform/kit/transform.h"

namespace {

// The edge vector (x, y, z) of QuadPivot's or an entity's space in world orientation.
Vec3 ToWorld(float x, float y, float z, Ref<TEntity> space) {
    TFormVector(x, y, z, space, nullptr);
    return {TFormedX(), TFormedY(), TFormedZ()};
}

}  // namespace

TPivot& TQuad::QuadPivotEntity() {
    // Freed() covers a pivot that was destroyed while this pointer still held it.
    if (!QuadPivot || QuadPivot->Freed()) QuadPivot = CreatePivot();
    return *QuadPivot;
}

void TQuad::LayCorners(float cx, float cy, float cz, const Vec3& a, const Vec3& b) {
    if (!surf) return;
    const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y),
                az = static_cast<float>(a.z);
    const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y),
                bz = static_cast<float>(b.z);
    // With a = (1, 0, 0) and b = (0, 1, 0) around the origin the corners are (-1, -1), (-1, 1),
    // (1, 1), (1, -1). Add's triangles and the texture corners in UpdateAnimation depend on this
    // circular order.
    surf->SetPosition(v, cx - ax - bx, cy - ay - by, cz - az - bz);
    surf->SetPosition(v + 1, cx - ax + bx, cy - ay + by, cz - az + bz);
    surf->SetPosition(v + 2, cx + ax + bx, cy + ay + by, cz + az + bz);
    surf->SetPosition(v + 3, cx + ax - bx, cy + ay - by, cz + az - bz);
}

void TQuad::ColourCorners(float red, float green, float blue, float alpha) {
    if (!surf) return;
    for (int k = 0; k < 4; ++k) surf->SetColour(v + k, red, green, blue, alpha);
}

int TQuad::Add(int col, int row) {
    if (v + 4 > 32768) {
        v = 0;
        surf = CreateSurface(mesh);
    }
    if (!surf) return 0;
    // The three vertices added next follow n directly, which is why v alone can name the quad.
    const int n = surf->AddVertex(0, 0, 0, 1, 0);
    surf->AddVertex(0, 0, 0, 1, 1);
    surf->AddVertex(0, 0, 0, 0, 1);
    surf->AddVertex(0, 0, 0, 0, 0);
    const int first = v;
    v = n;  // the colour and cell go to the new vertices
    ColourCorners(RGB[0], RGB[1], RGB[2], Alpha);
    surf->AddTriangle(n, n + 1, n + 2);
    surf->AddTriangle(n, n + 2, n + 3);
    // The row goes first here, the reverse of Add's own parameters.
    UpdateAnimation(row, col);
    // A second Add on a quad that holds vertices keeps naming its first four.
    if (first >= 4) v = first;
    return 0;
}

int TQuad::UpdateAnimation(int row, int col) {
    if (!surf) return 0;
    const float u0 = static_cast<float>(col), u1 = static_cast<float>(col + 1);
    const float v0 = static_cast<float>(row), v1 = static_cast<float>(row + 1);
    // Coordinates count whole cells: row 1, column 3 gives u from 3 to 4 and v from 1 to 2. The
    // texture's scale has to bring them down to the sheet.
    surf->SetTexCoords(v, u1, v0, 0);
    surf->SetTexCoords(v + 1, u1, v1, 0);
    surf->SetTexCoords(v + 2, u0, v1, 0);
    surf->SetTexCoords(v + 3, u0, v0, 0);
    return 0;
}

int TQuad::Hide() {
    distance = 4294967296.0f;
    if (!surf) return 0;
    // All four corners fall on one point, so the triangles have no area, yet the vertices stay in
    // the surface. x, y and z are kept, and the next Update or UpdateScale lays the quad out
    // again.
    for (int k = 0; k < 4; ++k) surf->SetPosition(v + k, distance, distance, distance);
    return 0;
}

int TQuad::Update(Ref<TEntity> entity) {
    // ToWorld reads its result before it returns, so the order in which the two arguments are
    // evaluated does not matter.
    LayCorners(x, y, z, ToWorld(scalex, 0, 0, entity), ToWorld(0, scaley, 0, entity));
    ColourCorners(RGB[0], RGB[1], RGB[2], Alpha);
    return 0;
}

int TQuad::UpdateAlpha(float a) {
    if (!surf) return 0;
    const float alphas[4] = {Alpha1, Alpha2, Alpha3, Alpha4};
    // The corner alphas replace Alpha here instead of being multiplied by it.
    for (int k = 0; k < 4; ++k) surf->SetColour(v + k, RGB[0], RGB[1], RGB[2], alphas[k] * a);
    return 0;
}

int TQuad::UpdateAllAlpha(float a) {
    ColourCorners(RGB[0], RGB[1], RGB[2], a);
    return 0;
}

int TQuad::UpdateVertexColors(int r, int g, int b, float a) {
    // The colour is not stored: the next Update or AlignToTarget writes RGB and Alpha again.
    ColourCorners(r, g, b, a * Alpha);
    return 0;
}

int TQuad::UpdateDistance(Ref<TEntity> entity) {
    const double dx = x - EntityX(entity, 1), dy = y - EntityY(entity, 1),
                 dz = z - EntityZ(entity, 1);
    distance = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    return 0;
}

int TQuad::UpdateScale() {
    TPivot& pivot = QuadPivotEntity();
    PositionEntity(&pivot, x, y, z);
    RotateEntity(&pivot, pitch, yaw, roll);
    LayCorners(x, y, z, ToWorld(scalex, 0, 0, &pivot), ToWorld(0, scaley, 0, &pivot));
    return 0;
}

int TQuad::AlignToTarget(float tx, float ty, float tz, float roll, int mode) {
    TPivot& pivot = QuadPivotEntity();
    PositionEntity(&pivot, tx, ty, tz);
    // These locals and the roll parameter hide the members, which keep their old angles. The yaw
    // turns the target into the y-z plane: (100, 0, 0) gives -90 degrees, x1 = 0 and z1 = 100,
    // from which the pitch follows.
    const float yaw = static_cast<float>(-ATan2Deg(tx, tz));
    const float cy = static_cast<float>(CosDeg(yaw)), sy = static_cast<float>(SinDeg(yaw));
    const float x1 = tx * cy + tz * sy;
    const float y1 = ty;
    const float z1 = tz * cy - tx * sy;
    const float pitch = static_cast<float>(-ATan2Deg(y1, z1));
    const float cp = static_cast<float>(CosDeg(pitch)), sp = static_cast<float>(SinDeg(pitch));
    const float x2 = x1;
    const float y2 = y1 * cp - z1 * sp;
    float r = static_cast<float>(-ATan2Deg(x2, y2));
    // Below the horizon y2 is negative and the arctangent gives a half turn, which this completes:
    // (0, -1, 1) has r = -180, then 0.
    if (ty < 0) r += 180;
    RotateEntity(&pivot, pitch, yaw, r + roll);
    // The pivot's axes in world orientation, as TFormVector from the pivot to the world turns
    // them; taken once for both edges.
    const Mat3 axes = pivot.WorldTransform().linear;
    Vec3 a, b;
    switch (mode) {
        // The pivot's z axis follows the target's direction: mode 2 extends scaley along it, mode
        // 3 scalex.
        case 2:
            a = axes * Vec3{0, -scalex, 0};
            b = axes * Vec3{0, 0, -scaley};
            break;
        case 3:
            a = axes * Vec3{0, 0, -scalex};
            b = axes * Vec3{-scaley, 0, 0};
            break;
        default:  // 1, and any other mode: face-on
            a = axes * Vec3{-scalex, 0, 0};
            b = axes * Vec3{0, -scaley, 0};
            break;
    }
    LayCorners(tx, ty, tz, a, b);
    ColourCorners(RGB[0], RGB[1], RGB[2], Alpha);
    return 0;
}
