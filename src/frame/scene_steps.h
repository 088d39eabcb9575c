// The frame's calls into the scene presentation, the heads-up display and the utility library:
// one function for each place in the start-up, the event handler and the frame pass where the
// frame hands over to them.
//
// The frame owns the order of the steps; each function here is the place where the named
// library's calls go. Until a library lands, its functions do nothing (scene_steps.cpp says
// which calls are still to come), except the system switch's draw, which runs the star model
// alone so that the keys that step between systems work.
#pragma once

class TBeat;
class TEntity;
class TEvent;

// Start-up: class-level state and singletons of the scene (TQuad's QuadPivot, InfoPanel,
// Milkyway) and of the utility library (AsteroidPivot, the work arrays).
void CreateSceneClassState();
void CreateAsteroidPivot();
void CreateSceneSingletons();
void CreateUtilityWorkArrays();

// Initialize: gives the galaxy backdrop its textures and settings and builds it.
int InitMilkyway();

// The system switch: draws system number index (force != 0: a giant) as CurrentSystem.
void SceneCreateSystem(int index, int force);
// The star text of the current system, typed afresh.
void SceneBuildSystemInfoText();
// The star's colours by its type, and its visuals at scale 1.
void SceneShowStar();
// Start-up: the star scene, ending with the star's colours and visuals and the camera turned
// to the star.
void SceneBuildStarScene();
// The tick sources' callbacks: one typed character, one step of the text fade.
int SceneAdvanceTypewriter(TBeat& beat, TEvent& event);
int SceneFadeTypewriterText(TBeat& beat, TEvent& event);

// Camera step: the backdrop stays centred on the camera.
void SceneKeepBackdropPosition();

// Frame pass: the backdrop's pivot and its four layers, each shown or hidden by its flag;
// nullptr for a layer that does not exist (yet).
struct TBackdropLayers {
    TEntity* pivot = nullptr;
    TEntity* panorama = nullptr;
    TEntity* starDetail = nullptr;
    TEntity* detail = nullptr;
    TEntity* starSphere = nullptr;
};
TBackdropLayers SceneBackdropLayers();
// Frame pass: measures StarDistance and fits the star's glow, corona and flares to it.
void SceneUpdateStarDetail();
// Frame pass: the orbit rings in the colour with the alpha and scale.
void SceneDrawOrbitRings(int red, int green, int blue, float alpha, float scale);
// Frame pass: the heads-up display.
void SceneDrawHUD();
