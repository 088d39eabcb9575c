// Where the scene presentation, the heads-up display and the utility library plug into the
// frame.
#include "frame/scene_steps.h"

#include "platform/kit/entity.h"
#include "scene/graphics_modes.h"
#include "scene/milkyway.h"
#include "scene/quad.h"
#include "scene/star_display.h"
#include "utility/asteroid.h"
#include "utility/chunk_writer.h"
#include "utility/model_export.h"
#include "utility/normals.h"
#include "utility/value_noise.h"
#include "utility/vertex_colours.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/screen.h"

// Called for its side effect, the creation of the shared pivot; the result is not needed.
void CreateSceneClassState() {
    TQuad::QuadPivotEntity();
}

void CreateAsteroidPivot() {
    AsteroidPivot = CreatePivot(nullptr);
}

// In the start-up's order, at their fixed sizes and zero-filled.
void CreateUtilityWorkArrays() {
    CreateModelTextureNames();
    CreateChunkStack();
    CreateVertexColorTable();
    CreateSmoothingTables();
    GraphicsModeNames.fill({});
    NoisePermutation.fill(0);
    NoiseValues.fill(0.0f);
}

// Needs Milkyway, Media, MilkywayPivot and UIScale to be set. The settings go in before Init,
// which builds the backdrop from them.
int InitMilkyway() {
    Milkyway->StarSphereTexture = Media->GetTexture("MILKYWAY_STAR");
    Milkyway->PanoramaTexture = Media->GetTexture("MILKYWAY_STRIP");
    Milkyway->DetailTexture = Media->GetTexture("MILKYWAY_DETAIL");
    Milkyway->StarsTexture = Media->GetTexture("MILKYWAY_STARS");
    // In a window 800 wide UIScale is 0.3125, which gives 60. The value is taken once, here; a
    // later change of UIScale does not reach it through this code.
    Milkyway->StarScale = 192 * UIScale;
    Milkyway->Pivot = MilkywayPivot;
    Milkyway->Seed = 41;
    Milkyway->Init();
    RotateEntity(Milkyway->Pivot, 0, 205, 0, 0);
    return 0;
}

void SceneShowStar() {
    SetStarColors();
    SetupStarVisuals(1.0f, 1.0f);
}

// Does nothing until both the backdrop and the camera exist.
void SceneKeepBackdropPosition() {
    if (Milkyway && MainCam) Milkyway->KeepPosition(MainCam->cam);
}

// The pointers are borrowed from Milkyway, which keeps ownership: fetch them anew for each frame
// rather than storing them. Without a Milkyway all five are nullptr.
TBackdropLayers SceneBackdropLayers() {
    if (!Milkyway) return {};
    return {Milkyway->Pivot.get(), Milkyway->Panorama.get(), Milkyway->StarDetail.get(),
            Milkyway->Detail.get(), Milkyway->StarSphere.get()};
}
