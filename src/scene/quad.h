// TQuad: a textured quad kept as four vertices of a surface that many quads share, so that
// thousands of them draw as one surface.
//
//   TQuad star;
//   star.mesh = mesh; star.surf = surface;     // the surface that takes the vertices
//   star.scalex = star.scaley = 2;             // half-extents
//   star.Add(0, 0);                            // sprite-sheet cell (col, row)
//   star.AlignToTarget(0, 0, 100, 0, 1);       // centred at the point, facing the origin
//   star.UpdateAnimation(row, col);            // another cell (row first)
//
// Modes of AlignToTarget: 1 face-on to the direction of the target, 2 and 3 edge-on,
// containing it. Positions are in the mesh's space, corner offsets in world orientation: a mesh
// is not turned while its quads are laid out. The class orients with one shared scratch pivot,
// QuadPivot. The methods expect surf to be set and Add to have run; with no surface they do
// nothing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/kit/entity.h"
#include "platform/kit/mesh.h"

class TSystem;

class TQuad {
  public:
    // Adds the four vertices and two triangles to surf with cell (col, row); a quad whose v is
    // above 32764 starts a new surface on mesh.
    int Add(int col, int row);
    int UpdateAnimation(int row, int col);
    // Moves the four vertices to (2^32, 2^32, 2^32).
    int Hide();
    // Faces the entity's x-y plane (a camera: a billboard), with colour.
    int Update(Ref<TEntity> entity);
    int UpdateAlpha(float a);
    int UpdateAllAlpha(float a);
    int UpdateVertexColors(int r, int g, int b, float a);
    int UpdateDistance(Ref<TEntity> entity);
    // Re-lays the quad around (x, y, z) turned by pitch, yaw, roll; colours stay.
    int UpdateScale();
    int AlignToTarget(float tx, float ty, float tz, float roll, int mode);

    // The scratch pivot of every orientation; made on first use.
    static TPivot& QuadPivotEntity();
    static inline std::shared_ptr<TPivot> QuadPivot;

    int id = 0;
    float x = 0, y = 0, z = 0;
    float mx = 0, my = 0, mz = 0;
    float pitch = 0, yaw = 0, roll = 0;
    int row = 0, col = 0;
    float Size = 1, Scale = 1;
    float scalex = 1, scaley = 1;
    float scaler = 1;
    float distance = 0;
    // Red, green, blue in 0..255 (values beyond are clamped when drawn); element 3 is not read.
    std::array<int, 4> RGB{255, 255, 255, 255};
    std::array<int, 4> RGB1{255, 255, 255, 255};
    std::array<int, 4> RGB2{255, 255, 255, 255};
    std::array<int, 4> RGB3{255, 255, 255, 255};
    std::array<int, 4> RGB4{255, 255, 255, 255};
    float Alpha = 1;
    float Alpha1 = 1, Alpha2 = 1, Alpha3 = 1, Alpha4 = 1;
    int v = 0;
    // Beside v and surf: what a flare update reads of every quad lies together.
    float ani = 0;
    float anispeed = 0;
    int quadclass = 0;
    std::shared_ptr<TMesh> mesh;
    std::shared_ptr<TSurface> surf;
    float rotation = 0;
    std::string Name, cat;
    int check = 0;
    std::shared_ptr<TSystem> system;

  private:
    // Corners c - A - B, c - A + B, c + A + B, c + A - B.
    void LayCorners(float cx, float cy, float cz, const Vec3& a, const Vec3& b);
    void ColourCorners(float red, float green, float blue, float alpha);
};
