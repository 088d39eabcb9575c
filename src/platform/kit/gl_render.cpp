// Render: the lights, one camera's pass over the draw list, and RenderWorld with its switches.
#include "platform/kit/gl_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/camera.h"
#include "platform/kit/entity.h"
#include "platform/kit/light.h"

namespace gl_backend {
namespace {

int stencil_bits = 0;  // of the framebuffer RenderWorld draws into

constexpr int kMaxLights = 8;

// Kit space to GL space: z changes sign.
const Mat3 kMirror = Mat3::Scale({1, 1, -1});

void SetLights(const std::vector<TLight*>& lights, const Affine& view) {
    LoadMatrix(view);
    int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    for (int i = 0; i < kMaxLights; ++i) {
        GLenum id = GL_LIGHT0 + i;
        if (i >= count) {
            glDisable(id);
            continue;
        }
        const TLight& light = *lights[i];
        Affine world = light.WorldTransform();
        Vec3 forward = light.WorldRotation().Column(2);
        GLfloat colour[4] = {Clamp01(light.red / 255), Clamp01(light.green / 255),
                             Clamp01(light.blue / 255), 1};
        const GLfloat black[4] = {0, 0, 0, 1};
        GLfloat position[4];
        if (light.type == 1)  // towards the light: against its direction
            position[0] = float(-forward.x), position[1] = float(-forward.y),
            position[2] = float(-forward.z), position[3] = 0;
        else
            position[0] = float(world.translation.x), position[1] = float(world.translation.y),
            position[2] = float(world.translation.z), position[3] = 1;
        glLightfv(id, GL_POSITION, position);
        glLightfv(id, GL_DIFFUSE, colour);
        glLightfv(id, GL_AMBIENT, black);
        glLightfv(id, GL_SPECULAR, black);
        GLfloat direction[3] = {float(forward.x), float(forward.y), float(forward.z)};
        glLightfv(id, GL_SPOT_DIRECTION, direction);
        glLightf(id, GL_SPOT_CUTOFF, light.type == 3 ? 45.0f : 180.0f);
        glEnable(id);
    }
}

// Whether the balls inside the opaque meshes of the view cover at least a quarter of it: then
// drawing them before the backdrop spares more fill than the stencil test costs.
bool SolidsCoverMostOfTheView(const Pass& pass) {
    if (!shortcuts || stencil_bits <= 0) return false;
    const CullView& v = pass.cull_view;
    double covered = 0;  // of the near plane's area
    for (const Occluder& o : pass.occluders) {
        const double ahead = -o.centre.z;
        if (!(ahead > o.radius)) continue;
        const double r = o.radius / std::sqrt(ahead * ahead - o.radius * o.radius) * v.near;
        covered += 3.14159 * r * r;
    }
    return covered >= (2 * v.right) * (2 * v.top) / 4;
}

void RenderCamera(TCamera& camera, const Scene& scene) {
    int x = camera.viewport_x, width = std::max(camera.viewport_width, 1);
    int height = std::max(camera.viewport_height, 1);
    int y = TGlobal::Height - camera.viewport_y - height;
    glViewport(x, y, width, height);
    // Only a viewport smaller than the graphics needs the scissor (a scissored clear is slow).
    bool whole = x <= 0 && y <= 0 && x + width >= TGlobal::Width && y + height >= TGlobal::Height;
    glScissor(x, y, width, height);
    SetToggle(GL_SCISSOR_TEST, !whole);
    glClearColor(Clamp01(camera.cls_red / 255), Clamp01(camera.cls_green / 255),
                 Clamp01(camera.cls_blue / 255), 1);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
            (stencil_bits > 0 ? GL_STENCIL_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    double n = camera.range_near, f = camera.range_far;
    double right = n / (camera.zoom != 0 ? camera.zoom : 1);
    double top = right * height / width;
    glFrustum(-right, right, -top, top, n, f);
    glMatrixMode(GL_MODELVIEW);

    Pass pass;
    pass.view = Affine{kMirror, {}} * camera.WorldTransform().Inverse();
    pass.cull_view = {n, f, right, top, width, height};
    glGetIntegerv(GL_DEPTH_BITS, &pass.depth_bits);
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    pass.single_sample = sampleBuffers == 0;
    SetLights(scene.lights, pass.view);
    const std::vector<DrawItem> items = DrawList(scene, camera);
    FindOccluders(items, pass);
    const auto drawRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to;) {
            const std::size_t stack = StackLength(items, i, to);
            stack > 1 ? DrawStack(items, i, stack, pass) : Draw(items[i], pass);
            i += stack;
        }
    };
    // The backdrop (the orders above 0) goes to the rasteriser as soon as it is drawn, which
    // fills it while this thread culls and sends the rest.
    const auto backdropEnd = static_cast<std::size_t>(
        std::find_if(items.begin(), items.end(),
                     [](const DrawItem& d) { return d.entity->order <= 0; }) -
        items.begin());
    const auto solidEnd = static_cast<std::size_t>(
        std::find_if(items.begin() + static_cast<std::ptrdiff_t>(backdropEnd), items.end(),
                     [](const DrawItem& d) { return d.entity->order != 0 || d.look.blended; }) -
        items.begin());
    if (backdropEnd > 0 && solidEnd > backdropEnd && SolidsCoverMostOfTheView(pass)) {
        // Wherever an opaque fragment lands, it replaces whatever the backdrop left: drawn
        // first, the opaque surfaces mark their pixels, and the backdrop fills only the others.
        ++counts.solids_first;
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        drawRange(backdropEnd, solidEnd);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        drawRange(0, backdropEnd);
        glDisable(GL_STENCIL_TEST);
        glFlush();
        drawRange(solidEnd, items.size());
    } else {
        drawRange(0, backdropEnd);
        if (shortcuts && backdropEnd > 0) glFlush();
        drawRange(backdropEnd, items.size());
    }
    // The program's own GL vertices come with z negated already.
    LoadMatrix(pass.view * Affine{kMirror, {}});
}

}  // namespace

}  // namespace gl_backend

using namespace gl_backend;

bool TGlobal::GraphicsInit() {
    GraphicsReady = false;
    if (glewInit() != GLEW_OK || !GLEW_VERSION_2_1) return false;
    GraphicsReady = true;
    return true;
}

void RenderWorld() {
    if (!TGlobal::GraphicsReady) return;
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    DeleteGarbage();
    counts = {};
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    BaseState();
    Scene scene;
    for (const auto& child : WorldRoot().Children()) Collect(*child, Affine{}, scene);
    for (TCamera* camera : scene.cameras) RenderCamera(*camera, scene);
    LeaveState();
    glPolygonMode(GL_FRONT, polygonMode[0]);
    glPolygonMode(GL_BACK, polygonMode[1]);
}

void Wireframe(int enable) {
    wireframe = enable != 0;
}

void CullHiddenTriangles(int enable) {
    cull_hidden = enable != 0;
}

void RenderShortcuts(int enable) {
    shortcuts = enable != 0;
}

bool RenderShortcutsOn() {
    return shortcuts;
}

void StackLayers(int enable) {
    stack_layers = enable != 0;
}

RenderCounts LastRenderCounts() {
    return counts;
}

void EnableStates() {
    if (!TGlobal::GraphicsReady) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
}
