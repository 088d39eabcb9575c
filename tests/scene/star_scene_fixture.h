// A star scene without a display: an engine camera as MainCam's, the scene built for a star of
// the type and radius given. Media textures are absent (the scene is untextured) unless a test
// registers them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/random.h"
#include "platform/kit/kit_test_support.h"
#include "platform/kit/render.h"
#include "scene/star_display.h"
#include "starsystem/tsystem.h"
#include "world/camera.h"
#include "world/screen_size.h"

// A system of the spectral type with the star radius in km, as if drawn.
inline std::shared_ptr<TSystem> FakeSystem(const std::string& type, double radiusKm,
                                           int giant = 0) {
    auto system = std::make_shared<TSystem>();
    system->SpectralType = type;
    system->Radius = radiusKm;
    system->Giant = giant;
    return system;
}

class StarScene : public FreshWorld {
  protected:
    void SetUp() override {
        FreshWorld::SetUp();
        SetScreenSize(800, 450, 32, 2);
        MainCam = std::make_shared<TCam>();
        MainCam->cam = CreateCamera();
        PositionEntity(MainCam->cam, -250, 125, 250);
        CurrentSystem = FakeSystem("G", 696000);
        SeedRandom(7);
    }
    void TearDown() override {
        MainCam.reset();
        CurrentSystem.reset();
        FlareQuads.clear();
        FreshWorld::TearDown();
    }
    // Puts the camera at the distance from the star's surface, looking at it.
    static void CameraAtDistance(float distance) {
        PositionEntity(MainCam->cam, 0, 0, -(StarRadius + distance));
        PointEntity(MainCam->cam, StarBody, 0);
    }
};
