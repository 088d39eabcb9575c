// Where the scene presentation, the heads-up display and the utility library plug into the
// frame. Each empty body names the calls of the utility library that belong there.
#include "frame/scene_steps.h"

#include <memory>

#include "platform/kit/entity.h"
#include "scene/milkyway.h"
#include "scene/overlay/info_lines.h"
#include "scene/quad.h"
#include "scene/star_display.h"
#include "utility/chunk_writer.h"
#include "utility/model_export.h"
#include "utility/normals.h"
#include "utility/vertex_colours.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/screen.h"

void CreateSceneClassState() {
    TQuad::QuadPivotEntity();
}

// Utility library: AsteroidPivot = CreatePivot(nullptr).
void CreateAsteroidPivot() {}

void CreateSceneSingletons() {
    InfoPanel = TInfo::New();
    Milkyway = std::make_shared<TMilkyway>();
}

// Utility library: ModelTextureNames, ChunkStack, VertexColorTable, FaceNormalX/Y/Z,
// VertexFaceCount, VertexFaceList, GraphicsModeNames, NoisePermutation, NoiseValues.
void CreateUtilityWorkArrays() {
    CreateModelTextureNames();
    CreateChunkStack();
    CreateVertexColorTable();
    CreateSmoothingTables();
}

int InitMilkyway() {
    Milkyway->StarSphereTexture = Media->GetTexture("MILKYWAY_STAR");
    Milkyway->PanoramaTexture = Media->GetTexture("MILKYWAY_STRIP");
    Milkyway->DetailTexture = Media->GetTexture("MILKYWAY_DETAIL");
    Milkyway->StarsTexture = Media->GetTexture("MILKYWAY_STARS");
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

void SceneKeepBackdropPosition() {
    if (Milkyway && MainCam) Milkyway->KeepPosition(MainCam->cam);
}

TBackdropLayers SceneBackdropLayers() {
    if (!Milkyway) return {};
    return {Milkyway->Pivot.get(), Milkyway->Panorama.get(), Milkyway->StarDetail.get(),
            Milkyway->Detail.get(), Milkyway->StarSphere.get()};
}
