// TAsteroid: a billboard asteroid, one textured quad of a surface that many asteroids share,
// which drifts, spins about the line of sight and always faces a camera.
//
//   TAsteroid& rock = TAsteroid::New();         // kept in AsteroidList
//   rock.mesh = mesh; rock.surf = surface; rock.Camera = camera;
//   rock.x = 10; rock.dz = 0.5f; rock.rotationspeed = 2; rock.Scale = 3;
//   rock.ROWS = 4; rock.id = 6;                  // sprite-sheet cell: column 2, row 1
//   rock.Add();                                  // four vertices, two triangles, placed
//   rock.Update(1);                              // one step of motion, with its normals
//
// The texture is a sheet of ROWS x ROWS cells. Corners are written as world positions, so the
// mesh stands at the origin, unturned and unscaled. Every asteroid orients with the one scratch
// pivot AsteroidPivot (made here if the start-up has not). A ROWS below 1 counts as 1 (the
// whole texture). Add without a surface makes one in mesh, and does nothing without a mesh;
// the other methods write only vertices the surface has.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/camera.h"
#include "platform/kit/entity.h"
#include "platform/kit/mesh.h"
#include "platform/kit/surface.h"

inline std::shared_ptr<TPivot> AsteroidPivot;

class TAsteroid {
  public:
    // A new asteroid with the defaults below, kept in AsteroidList, which owns it.
    static TAsteroid& New();

    // Appends the quad to surf (a new surface in mesh once v + 4 would pass 32768), then
    // Update(0), then measures d.
    void Add();
    // Collapses the quad to the origin; the vertices stay the asteroid's.
    void Hide();
    // Moves and spins one step and turns the quad to the camera; flag != 0 also RecalcNormals.
    void Update(int flag);
    // The quad's face normal, (V1 - V0) x (V2 - V0), unnormalised: 4 Scale² long, toward the
    // camera.
    void RecalcNormals();

    static inline std::vector<std::unique_ptr<TAsteroid>> AsteroidList;

    float x = 0, y = 0, z = 0;
    float dx = 0, dy = 0, dz = 0;
    float rotation = 0;
    float rotationspeed = 0;
    int R = 255, G = 255, B = 255;
    float A = 1;
    float Scale = 0.1f;
    int v = 0;
    int id = 0;
    std::shared_ptr<TMesh> mesh;
    std::shared_ptr<TSurface> surf;
    float d = 0;
    int updated = 0, updatedist = 0, updatenorm = 0, Hidden = 0;
    int ROWS = 1;
    std::shared_ptr<TCamera> Camera;
    float VX0 = 0, VX1 = 0, VX2 = 0, VX3 = 0;
    float VY0 = 0, VY1 = 0, VY2 = 0, VY3 = 0;
    float VZ0 = 0, VZ1 = 0, VZ2 = 0, VZ3 = 0;

  private:
    TAsteroid() = default;
    // True when vertices v .. v + 3 exist in surf.
    bool OwnsQuad() const;
};
