#include <string>

#include "base/stopwatch.h"
#include "frame/window.h"
#include "platform/gui/gadget.h"
#include "platform/kit/render.h"
#include "world/camera.h"
#include "world/screen.h"
#include "world/screen_size.h"

int SetResolution(int width, int height, int depth, int mode) {
    Stopwatch->Start("");
    // Brings the O values up to date before they are saved.
    MainCam->Update();
    const float x = MainCam->OX, y = MainCam->OY, z = MainCam->OZ;
    const float pitch = MainCam->OPitch, yaw = MainCam->OYaw, roll = MainCam->ORoll;

    MainWindow->SetShape(DesktopCenterX - width / 2, DesktopCenterY - height / 2, width, height);
    SetScreenSize(width, height, depth, mode);
    // The pointer counts as centred: the camera does not turn until it moves.
    MainCam->MX = ScreenWidth / 2;
    MainCam->MY = ScreenHeight / 2;
    MainCam->X = x;
    MainCam->Y = y;
    MainCam->Z = z;
    MainCam->Pitch = pitch;
    MainCam->Yaw = yaw;
    MainCam->Roll = roll;
    MainCam->Update();
    // The entity is set directly as well, so it holds exactly the saved pose whatever the update
    // did.
    PositionEntity(MainCam->cam, x, y, z, 0);
    RotateEntity(MainCam->cam, pitch, yaw, roll, 0);

    UpdateUIScale();
    Stopwatch->Stop("Set Resolution to " + std::to_string(width) + "x" + std::to_string(height));
    return 0;
}
