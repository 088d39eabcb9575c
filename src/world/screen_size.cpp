#include "world/screen_size.h"

#include "platform/kit/render.h"
#include "world/camera.h"
#include "world/screen.h"

void SetScreenSize(int width, int height, int depth, int mode) {
    TGlobal::Width = width;
    TGlobal::Height = height;
    TGlobal::Depth = depth;
    TGlobal::Mode = mode;
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenDepth = depth;
    ScreenMode = mode;
    if (MainCam) {
        MainCam->width = width;
        MainCam->Height = height;
    }
}
