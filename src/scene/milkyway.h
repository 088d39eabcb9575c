// TMilkyway: the galaxy backdrop around the camera: three cylindrical bands (the panorama, a
// band of small stars, a detail band) and a sphere of background stars, under one pivot that
// follows the camera.
//
//   Milkyway = std::make_shared<TMilkyway>();
//   Milkyway->PanoramaTexture = ...;   // and the other three textures, StarScale
//   Milkyway->Init();                   // builds everything, drawing from the random generator
//   Milkyway->KeepPosition(camera);     // every frame
//
// The layers are drawn without depth test, before the rest of the scene: panorama, detail,
// star detail, stars. Init draws from the process-wide generator in a fixed order, so the same
// seed gives the same backdrop. Missing textures leave their layer untextured.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/kit/mesh.h"
#include "scene/quad.h"

class TTexture;

class TMilkyway {
  public:
    using Colour = std::array<int, 4>;  // red, green, blue, alpha, each 0..255

    int Init();
    // Frees the bands, the star sphere and the pivot (with whatever is left under it).
    int Remove();
    int UpdatePanoramaColor(const Colour& rgb1, const Colour& rgb2, const Colour& rgb3);
    // A band of Segments segments with the colours of its bottom, middle and top rows.
    std::shared_ptr<TMesh> CreatePanorama(Ref<TEntity> parent, const Colour& rgb1,
                                          const Colour& rgb2, const Colour& rgb3);
    void CreateStarSphere(Ref<TEntity> parent);
    // Moves Pivot to the entity's world position.
    int KeepPosition(Ref<TEntity> entity);

    std::shared_ptr<TPivot> masterpivot;
    int Seed = 42;
    int Stars = 10000;
    float MaxAngle = 45.0f;
    float Scale = 8192.0f;
    float Height = 0.75f * 8192.0f;
    int Segments = 360;
    float StarScale = 2.0f;
    float FixedStars = 0.04f;
    Colour PanoRGB1{0, 0, 0, 0}, PanoRGB2{192, 192, 192, 255}, PanoRGB3{0, 0, 0, 0};
    Colour StarsRGB1{0, 0, 0, 0}, StarsRGB2{255, 255, 255, 128}, StarsRGB3{0, 0, 0, 0};
    Colour DetailRGB1{0, 0, 0, 0}, DetailRGB2{128, 128, 255, 128}, DetailRGB3{0, 0, 0, 0};
    std::shared_ptr<TPivot> Pivot;
    std::shared_ptr<TMesh> StarSphere;
    std::shared_ptr<TMesh> Panorama;
    std::shared_ptr<TMesh> Detail;
    std::shared_ptr<TMesh> StarDetail;
    std::shared_ptr<TTexture> StarSphereTexture;
    std::shared_ptr<TTexture> PanoramaTexture;
    std::shared_ptr<TTexture> DetailTexture;
    std::shared_ptr<TTexture> Brightness;
    std::shared_ptr<TTexture> StarsTexture;
    int FX_StarSphere = 43, FX_Panorama = 43, FX_StarDetail = 43, FX_Detail = 43;
    int BLEND_StarSphere = 3, BLEND_Panorama = 1, BLEND_StarDetail = 3, BLEND_Detail = 3;
    int TEXBLEND_StarSphere = 3, TEXBLEND_Panorama = 5, TEXBLEND_StarDetail = 5,
        TEXBLEND_Detail = 5;
    int r = 0, g = 0, b = 0;
    std::shared_ptr<TQuad> star;
    std::vector<std::shared_ptr<TQuad>> starlist;
};

// The backdrop of the viewer, and the empty pivot at the scene root that it hangs under.
inline std::shared_ptr<TMilkyway> Milkyway;
inline std::shared_ptr<TPivot> MilkywayPivot;
