// The program's globals as the start-up leaves them, without a window: the flags, the frame
// statistics, the camera under its pivot, the log in a temporary directory. Each test starts
// from the start values and leaves them behind.
#pragma once

#include <memory>

#include "base/flags.h"
#include "base/frame_statistics.h"
#include "frame/frame_pass.h"
#include "platform/kit/entity.h"
#include "scene/star_display.h"
#include "support/log_capture.h"
#include "world/camera.h"
#include "world/screen.h"
#include "world/screen_size.h"

class WithProgram : public WithLog {
  protected:
    void SetUp() override {
        WithLog::SetUp();
        ResetGlobals();
        TFlag::FlagList.clear();
        Flags = &TFlag::New();
        for (const char* key : {"VSYNC", "WIREFRAME", "FONT", "GUI", "DELAY"}) Flags->Add(key, 0);
        for (const char* key : {"FPS", "TEST", "ORBITS", "MILKYWAY", "MILKYWAY_PANORAMA",
                                "MILKYWAY_STARDETAIL", "MILKYWAY_DETAIL", "MILKYWAY_FIXSTARS"})
            Flags->Add(key, 1);
        FrameStats = std::make_shared<TFPS>();
        CamParent = CreatePivot();
        MainCam = std::make_shared<TCam>();
        MainCam->parent = CamParent;
        MainCam->Add();
        MainCam->MX = ScreenWidth / 2;
        MainCam->MY = ScreenHeight / 2;
    }
    void TearDown() override {
        MainCam.reset();
        FreeEntity(CamParent);
        CamParent.reset();
        FrameStats.reset();
        TFlag::FlagList.clear();
        Flags = nullptr;
        ResetGlobals();
        WithLog::TearDown();
    }
    static void ResetGlobals() {
        SetScreenSize(800, 450, 32, 2);
        MaxFrameTime = 60;
        UpdateInterval = 0;
        FrameTime = FrameNow = LastFrameTime = 0;
        ZoomLevel = 1;
        Thrust = RollInput = Brake = Boost = 0;
        StarDistance = 100.0f;
        SystemIndex = 1;
        StarRadius = 1.0f;
        StarR = StarG = StarB = StarA1 = StarA2 = 0;
    }
};
