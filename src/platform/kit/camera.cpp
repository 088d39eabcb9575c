#include "platform/kit/camera.h"

#include "platform/kit/render.h"

namespace {

// The result of the last CameraProject.
float projected_x = 0, projected_y = 0;

}  // namespace

TCamera::TCamera() : viewport_width(TGlobal::Width), viewport_height(TGlobal::Height) {}

std::shared_ptr<TCamera> CreateCamera(Ref<TEntity> parent) {
    return AttachEntity(std::make_shared<TCamera>(), parent);
}

void CameraRange(Ref<TCamera> camera, float nearDistance, float farDistance) {
    if (!camera) return;
    camera->range_near = nearDistance;
    camera->range_far = farDistance;
}

void CameraFogRange(Ref<TCamera> camera, float nearDistance, float farDistance) {
    if (!camera) return;
    camera->fog_near = nearDistance;
    camera->fog_far = farDistance;
}

void CameraClsColor(Ref<TCamera> camera, float red, float green, float blue) {
    if (!camera) return;
    camera->cls_red = red;
    camera->cls_green = green;
    camera->cls_blue = blue;
}

void CameraZoom(Ref<TCamera> camera, float zoom) {
    if (camera) camera->zoom = zoom;
}

void CameraViewport(Ref<TCamera> camera, int x, int y, int width, int height) {
    if (!camera) return;
    camera->viewport_x = x;
    camera->viewport_y = y;
    camera->viewport_width = width;
    camera->viewport_height = height;
}

void CameraProject(Ref<TCamera> camera, float x, float y, float z) {
    projected_x = projected_y = 0;
    if (!camera) return;
    Vec3 p = camera->WorldTransform().Inverse().Point({x, y, z});
    if (!(p.z > 0)) return;
    double focal = camera->zoom * camera->viewport_width / 2.0;
    projected_x = static_cast<float>(camera->viewport_width / 2.0 + p.x / p.z * focal);
    projected_y = static_cast<float>(camera->viewport_height / 2.0 - p.y / p.z * focal);
}

float ProjectedX() {
    return projected_x;
}
float ProjectedY() {
    return projected_y;
}
