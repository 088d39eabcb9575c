// Where the scene presentation, the heads-up display and the utility library plug into the
// frame. Each empty body names the calls that belong there.
#include "frame/scene_steps.h"

#include <memory>

#include "frame/flags.h"
#include "frame/program_state.h"
#include "starsystem/tsystem.h"

// Scene: TQuad::QuadPivot = CreatePivot(nullptr).
void CreateSceneClassState() {}

// Utility library: AsteroidPivot = CreatePivot(nullptr).
void CreateAsteroidPivot() {}

// Scene: InfoPanel = a new TInfo; Milkyway = a new TMilkyway.
void CreateSceneSingletons() {}

// Utility library: ModelTextureNames, ChunkStack, VertexColorTable, FaceNormalX/Y/Z,
// VertexFaceCount, VertexFaceList, GraphicsModeNames, NoisePermutation, NoiseValues.
void CreateUtilityWorkArrays() {}

// Scene: the backdrop's four textures from Media ("MILKYWAY_STAR", "MILKYWAY_STRIP",
// "MILKYWAY_DETAIL", "MILKYWAY_STARS"), StarScale = 192 x UIScale, Pivot = MilkywayPivot,
// Seed = 41, Milkyway->Init(), then RotateEntity(Milkyway->Pivot, 0, 205, 0, 0).
int InitMilkyway() {
    return 0;
}

// Scene: CreateSystem(index, force). Until it lands, the star model's own part of it.
void SceneCreateSystem(int index, int force) {
    SystemIndex = index;
    if (Flags) Flags->Set("TEST", 1);
    CurrentSystem = std::make_shared<TSystem>();
    CurrentSystem->id = SystemIndex;
    CurrentSystem->NewRandomSystem();
    if (force != 0) CurrentSystem->Giant = 1;
    CurrentSystem->CalcSystem();
}

// Heads-up display: BuildSystemInfoText().
void SceneBuildSystemInfoText() {}

// Scene: SetStarColors(); SetupStarVisuals(1.0, 1.0).
void SceneShowStar() {}

// Scene: BuildStarScene().
void SceneBuildStarScene() {}

// Heads-up display: AdvanceTypewriter.
int SceneAdvanceTypewriter(TBeat&, TEvent&) {
    return 0;
}

// Heads-up display: FadeTypewriterText.
int SceneFadeTypewriterText(TBeat&, TEvent&) {
    return 0;
}

// Scene: Milkyway->KeepPosition(MainCam->cam).
void SceneKeepBackdropPosition() {}

// Scene: Milkyway->Pivot, Panorama, StarDetail, Detail, StarSphere.
TBackdropLayers SceneBackdropLayers() {
    return {};
}

// Scene: UpdateStarDetail().
void SceneUpdateStarDetail() {}

// Scene: DrawOrbitRings(red, green, blue, alpha, scale).
void SceneDrawOrbitRings(int, int, int, float, float) {}

// Heads-up display: DrawHUD().
void SceneDrawHUD() {}
