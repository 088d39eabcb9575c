// The star on show: the current star system and its 3D scene (a textured sphere, three corona
// rings facing the camera, two glow sprites and an atmosphere sprite, 10,000 animated flare
// quads), the system switch, the colours by spectral type, and the per-frame level of detail.
//
//   CreateSystem(1, 0);              // draws system 1 into CurrentSystem
//   BuildStarScene();                // once, after the media and the camera exist
//   ... every frame: UpdateStarDetail(); RenderWorld(); ...
//   // the system switch:
//   CreateSystem(SystemIndex + 1, 0); TSystem::SetStar(SystemIndex); BuildSystemInfoText();
//   SetStarColors(); SetupStarVisuals(1.0f, 1.0f);
//
// The event handler moves the star colour StarR .. StarA2 by keys and reads SystemIndex; the
// camera's StarDistance (world/camera.h) is measured here; CurrentSystem is the star model's.
// Everything but CreateSystem, SetStarColors and the two calculations needs the scene that
// BuildStarScene made, the media registry and MainCam. With the camera at or inside the star's
// display sphere the corona keeps the star's own size and the glows their full strength.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/kit/camera.h"
#include "platform/kit/mesh.h"
#include "platform/kit/sprite.h"
#include "scene/quad.h"

// The number of the system on show.
inline int SystemIndex = 1;
// The star's display radius: StarDisplayRadius of the current system's radius.
inline float StarRadius = 1.0f;
// The star's colour (0..256 under the keys) and its two glow strengths (unbounded): set from
// the colour table by SetStarColors, moved by the keys.
inline int StarR = 0;
inline int StarG = 0;
inline int StarB = 0;
inline int StarA1 = 0;
inline int StarA2 = 0;
// [StarR, StarG, StarB, StarA1, StarA2] as last applied.
inline std::array<int, 5> StarRGB{};
// A factor on the star colour for the tints of the body and the glows.
inline float StarBrightness = 1.0f;
inline int RingSegments = 36;
inline int Flare1Cols = 16, Flare1Rows = 8;
inline int Flare2Cols = 16, Flare2Rows = 8;
inline int Flare1Frames = 0, Flare2Frames = 0;
// The millisecond clock value after which the flares are updated again.
inline int FlareUpdateTime = 0;

inline std::shared_ptr<TPivot> StarPivot;
inline std::shared_ptr<TMesh> StarBody;
inline std::shared_ptr<TSprite> StarGlow1;
inline std::shared_ptr<TSprite> StarGlow2;
inline std::shared_ptr<TSprite> StarAtmo;
inline std::shared_ptr<TMesh> CoronaRing1;
inline std::shared_ptr<TMesh> CoronaRing2;
inline std::shared_ptr<TMesh> CoronaRing3;
inline std::shared_ptr<TMesh> FlareMesh1;
inline std::shared_ptr<TMesh> FlareMesh2;
inline std::shared_ptr<TSurface> FlareSurface1;
inline std::shared_ptr<TSurface> FlareSurface2;
// The flares in creation order: class 0 lie flat on the surface, class 1 stand out radially.
inline std::vector<TQuad> FlareQuads;

// Builds the entities, applies the first star's colours and turns the camera to the star.
void BuildStarScene();
// A new CurrentSystem numbered index; force != 0 makes it a giant. Returns 0.
int CreateSystem(int index, int force);
// sqrt(radius) / 1000 x log10(sqrt(radius)) for a radius in km: 696,000 km gives about 2.437.
float StarDisplayRadius(double radius);
int SetStarColors();
int ApplyGlowColors();
int SetupStarVisuals(float glowFactor1, float glowFactor2);
// Advances every flare by its speed, respawning those past their sheet's end (all of them with
// init != 0), then tints the body and the sprites. distance is not used.
int UpdateStarFlares(float distance, int init);
void UpdateStarDetail();
// base x d / sqrt(d^2 - r^2) for the camera at distance d; base when d <= r.
float CalcCoronaScale(Ref<TCamera> camera, Ref<TEntity> entity, float base, float radius);
// About 1 at the screen centre, 0 at the edges (k = 1); sets the sprite's alpha to twice that.
float FadeSpriteAtScreenEdge(Ref<TSprite> sprite, Ref<TCamera> camera, float k);
