// The frame's steps that gather several calls into the scene presentation, the heads-up display
// and the utility library; where one call of theirs is the whole step, the frame calls it
// directly.
#pragma once

class TEntity;

// Start-up: class-level state of the scene (TQuad's QuadPivot) and of the utility library
// (AsteroidPivot, the work arrays). The other class-level lists and maps (TAsteroid's
// AsteroidList, TConfig's ConfigMap and ConfigList, ...) are static members, empty before the
// start-up begins.
void CreateSceneClassState();
void CreateAsteroidPivot();
void CreateUtilityWorkArrays();

// Initialize: gives the galaxy backdrop its textures and settings and builds it.
int InitMilkyway();

// The star's colours by its type, and its visuals at scale 1.
void SceneShowStar();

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
