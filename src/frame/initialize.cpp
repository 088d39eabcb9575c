#include "base/flags.h"
#include "base/stopwatch.h"
#include "frame/frame_pass.h"
#include "frame/scene_steps.h"
#include "frame/window.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/kit/render.h"
#include "world/camera.h"
#include "world/media.h"
#include "world/mouse.h"
#include "world/screen.h"
#include "world/screen_size.h"

namespace {

struct FlagDefault {
    const char* key;
    int value;
};

// The display flags and their start values.
constexpr FlagDefault kFlags[] = {
    {"VSYNC", 0},
    {"DELAY", 0},
    {"BLUR", 1},
    {"WIREFRAME", 0},
    {"GUI", 0},
    {"FONT", 0},
    {"FPS", 1},
    {"TEST", 1},
    {"ORBITS", 1},
    {"MILKYWAY", 1},
    {"MILKYWAY_PANORAMA", 1},
    {"MILKYWAY_STARDETAIL", 1},
    {"MILKYWAY_DETAIL", 1},
    {"MILKYWAY_FIXSTARS", 1},
};

// Centres the window on the desktop: 800 x 450 on a 1920 x 1080 desktop is placed at 560, 315.
void CreateCanvasWindow() {
    MainWindow = CreateWindow("Quorvast", DesktopCenterX - ScreenWidth / 2,
                              DesktopCenterY - ScreenHeight / 2, ScreenWidth, ScreenHeight, nullptr,
                              WINDOW_CLIENTCOORDS);
    SetGadgetColor(*MainWindow, 0, 0, 0, 1);
    // Sized from the window's client area, which the aligned edges then make it follow.
    Canvas =
        CreateCanvas(0, 0, MainWindow->ClientWidth(), MainWindow->ClientHeight(), MainWindow, 0);
    Canvas->SetLayout(EDGE_ALIGNED, EDGE_ALIGNED, EDGE_ALIGNED, EDGE_ALIGNED);
    ActivateGadget(*Canvas);

    // The screen size is taken from the client area the window really got, not from the size asked
    // for.
    SetScreenSize(MainWindow->ClientWidth(), MainWindow->ClientHeight(), ScreenDepth, ScreenMode);
    TGlobal::Rate = MaxFrameTime;
    SetGraphics(Canvas->CanvasGraphics());
    TGlobal::GraphicsInit();
    UpdateUIScale();
}

void CreateMainCamera() {
    MainCam = std::make_shared<TCam>();
    MainCam->parent = CamParent;
    MainCam->Add();
    MainCam->RangeMin = 0.01f;
    MainCam->RangeMax = 100000;
    MainCam->Speed = 1.0f;
    MainCam->X = -250;
    MainCam->Y = 125;
    MainCam->Z = 250;
    MainCam->TurnSpeed = 100;
    MainCam->RollSpeed = 100;
    // The pointer starts as centred, so the camera does not turn before the mouse moves.
    MainCam->MX = ScreenWidth / 2;
    MainCam->MY = ScreenHeight / 2;
    MainCam->UpdatePosition();
    MainCam->Update();
}

}  // namespace

int Initialize() {
    Stopwatch->TotalStart("Initialize start");
    for (const FlagDefault& flag : kFlags) Flags->Add(flag.key, flag.value);

    Stopwatch->Start("");
    CreateCanvasWindow();
    Stopwatch->Stop("Created Canvas Window");

    Stopwatch->Start("");
    CreateMainCamera();
    Stopwatch->Stop("Created Camera");

    LoadMedia();

    Stopwatch->Start("");
    // Needs the textures from LoadMedia and the UIScale set with the canvas window.
    InitMilkyway();
    // A first frame: the world rendered once, then a cleared buffer presented at once.
    Cls();
    RenderWorld();
    Cls();
    Flip(0);
    Stopwatch->Stop("Milkyway created");

    Stopwatch->TotalStop("Initialize took");
    CenterMouse();
    // Comes last because it reads the camera's pose and reshapes the window, so both must exist by
    // now.
    SetResolution(GetDesktopWidth(), GetDesktopHeight(), 32, 1);
    return 0;
}
