/*
 * Builds camera-facing quads and keeps them moving. Add appends four vertices at the origin and
 * leaves their placing to Update, which advances the motion, aims the shared scratch pivot at the
 * camera and derives the corners from its axes. The corners stay in the VX, VY and VZ fields,
 * which RecalcNormals reads, so normals are only as fresh as the last Update.
 */
#include "utility/asteroid.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/transform.h"

namespace {

// Made again when missing or freed, so the pivot outlives no cleanup unnoticed.
TPivot& ScratchPivot() {
    if (!AsteroidPivot || AsteroidPivot->Freed()) AsteroidPivot = CreatePivot();
    return *AsteroidPivot;
}

}  // namespace

TAsteroid& TAsteroid::New() {
    AsteroidList.push_back(std::unique_ptr<TAsteroid>(new TAsteroid));
    return *AsteroidList.back();
}

bool TAsteroid::OwnsQuad() const {
    return surf && v >= 0 && surf->HasVertex(v) && surf->HasVertex(v + 3);
}

void TAsteroid::Add() {
    // A v of 32764 still fits, since 32764 + 4 is exactly 32768; 32765 opens a new surface.
    if (v + 4 > 32768 || !surf) {
        v = 0;
        surf = CreateSurface(mesh);
    }
    if (!surf) return;
    const int rows = std::max(ROWS, 1);
    // With 4 rows, id 6 gives column 2, row 1.
    const int col = id % rows, row = id / rows;
    const float cells = static_cast<float>(rows);
    const float left = static_cast<float>(col) / cells, right = static_cast<float>(col + 1) / cells;
    const float top = static_cast<float>(row) / cells, bottom = static_cast<float>(row + 1) / cells;
    const int q0 = AddVertex(surf, 0, 0, 0, right, top);
    const int q1 = AddVertex(surf, 0, 0, 0, right, bottom);
    const int q2 = AddVertex(surf, 0, 0, 0, left, bottom);
    const int q3 = AddVertex(surf, 0, 0, 0, left, top);
    for (const int q : {q0, q1, q2, q3}) VertexColor(surf, q, R, G, B, A);
    AddTriangle(surf, q0, q1, q2);
    AddTriangle(surf, q0, q2, q3);
    v = q0;
    // Must follow v = q0, because Update writes to v .. v + 3. It also moves the asteroid one
    // step, so d is measured from the moved position.
    Update(0);
    const float ex = x - EntityX(Camera, 0), ey = y - EntityY(Camera, 0),
                ez = z - EntityZ(Camera, 0);
    d = std::sqrt(ex * ex + ey * ey + ez * ez);
}

void TAsteroid::Hide() {
    if (!OwnsQuad()) return;
    for (int i = 0; i < 4; ++i) VertexCoords(surf, v + i, 0, 0, 0);
}

void TAsteroid::Update(int flag) {
    x += dx;
    y += dy;
    z += dz;
    rotation += rotationspeed;
    TPivot& pivot = ScratchPivot();
    PositionEntity(&pivot, x, y, z, 0);
    PointEntity(&pivot, Camera, 0);
    RotateEntity(&pivot, EntityPitch(&pivot), EntityYaw(&pivot), rotation, 0);
    // Each result is read out before the next TFormVector call replaces it.
    TFormVector(0, -Scale, 0, &pivot, nullptr);
    const float ax = TFormedX(), ay = TFormedY(), az = TFormedZ();
    TFormVector(-Scale, 0, 0, &pivot, nullptr);
    const float bx = TFormedX(), by = TFormedY(), bz = TFormedZ();

    // Corner 0 is up and right in pivot space, matching the right, top texture corner Add gave it.
    VX0 = x - ax - bx, VY0 = y - ay - by, VZ0 = z - az - bz;
    VX1 = x - ax + bx, VY1 = y - ay + by, VZ1 = z - az + bz;
    VX2 = x + ax + bx, VY2 = y + ay + by, VZ2 = z + az + bz;
    VX3 = x + ax - bx, VY3 = y + ay - by, VZ3 = z + az - bz;
    if (!OwnsQuad()) return;
    VertexCoords(surf, v, VX0, VY0, VZ0);
    VertexCoords(surf, v + 1, VX1, VY1, VZ1);
    VertexCoords(surf, v + 2, VX2, VY2, VZ2);
    VertexCoords(surf, v + 3, VX3, VY3, VZ3);
    for (int i = 0; i < 4; ++i) VertexColor(surf, v + i, R, G, B, A);
    if (flag) RecalcNormals();
}

void TAsteroid::RecalcNormals() {
    if (!OwnsQuad()) return;
    const float e1x = VX1 - VX0, e1y = VY1 - VY0, e1z = VZ1 - VZ0;
    const float e2x = VX2 - VX0, e2y = VY2 - VY0, e2z = VZ2 - VZ0;
    const float nx = e1y * e2z - e1z * e2y;
    const float ny = e1z * e2x - e1x * e2z;
    const float nz = e1x * e2y - e1y * e2x;
    for (int i = 0; i < 4; ++i) VertexNormal(surf, v + i, nx, ny, nz);
}
