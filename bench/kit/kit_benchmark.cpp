// Frames per second of 20,000 textured additive quads at 1920 x 1080: through the kit's
// RenderWorld and through a minimal hand-written indexed-VBO GL loop, interleaved in five
// rounds (the order swapped each round) after an uncounted round of warm-up, with each round's
// ratio, the CPU time of the main thread and of the rasteriser threads, and the load average
// before and after.
//
// Two surfaces of 10,000 quads each: one never changes, the other gets new texture
// coordinates every frame (as the flare particles do). Run under xvfb-run on a machine
// without a display: xvfb-run -a -s '-screen 0 1920x1080x24' build/bin/bench/kit_benchmark
#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/kit/kit.h"
#include "support/rounds.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// Two surfaces make 20,000 quads, that is 80,000 vertices and 40,000 triangles a frame.
constexpr int kQuadsPerSurface = 10000;
constexpr int kFrames = 150;
constexpr int kRounds = 5;
// Untimed frames at the start of each single run, apart from the whole uncounted round in main.
constexpr int kWarmUp = 40;

// What one run of frames measured: its rate and its CPU time a frame.
struct Rate {
    double fps = 0;
    ThreadCpu cpu;  // ms a frame
};

// Centre and half edge length, with z as a positive distance in front of the camera. Both loops
// build their vertices from these values, so they draw the same picture.
struct Quad {
    float x, y, z, half;
    unsigned char r, g, b;
};

// The fixed seed gives the same quads in every run of the program. Depth is drawn first because
// position and size are scaled by it.
std::vector<Quad> MakeQuads(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Quad> quads(kQuadsPerSurface);
    for (Quad& q : quads) {
        // Depths of 50 to 150 lie well inside the near and far planes of 1 and 1000 that both
        // loops use.
        q.z = 50 + 100 * unit(random);
        // A view 90 degrees wide shows x from -z to z, so each centre lands on the screen. At z
        // 100 a random 0.75 gives x 50, three quarters of the way across.
        q.x = (unit(random) * 2 - 1) * q.z;
        // The same for the lower height: at z 100 the centres lie within 56.25 above or below the
        // middle.
        q.y = (unit(random) * 2 - 1) * q.z * kHeight / kWidth;
        // Growing with z cancels the perspective. At z 100 the smallest half is 3 * 100 / 960 =
        // 0.3125, which projects back to 3 pixels on either side of the centre.
        q.half = (3 + 5 * unit(random)) * q.z / (kWidth / 2.0f);  // 6 to 16 pixels across
        q.r = static_cast<unsigned char>(128 + 127 * unit(random));
        q.g = static_cast<unsigned char>(128 + 127 * unit(random));
        q.b = 255;
    }
    return quads;
}

// A soft round glow, white with the brightness in alpha.
std::vector<unsigned char> GlowPixels(int size) {
    std::vector<unsigned char> pixels(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken at texel centres, which keeps the glow symmetric: with size 64
            // the first is -0.984 and the last 0.984.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Falls off linearly to zero at the inscribed circle. The corners lie about 1.39 from
            // the centre and would go negative without the clamp.
            float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            unsigned char* p = &pixels[4 * (y * size + x)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(255 * a);
        }
    return pixels;
}

// Clockwise from the upper left, so 0-1-2 and 0-2-3 are the two triangles. Both loops also derive
// the texture coordinates from this table, with v 0 at the top.
constexpr float kCorners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

// The moving coordinates of frame f: each quad's image slides a little.
float Slide(int frame, int quad) {
    // Frame 5 and quad 14 give 19 % 16 = 3, a shift of 0.03. The remainder keeps the shift between
    // 0 and 0.15 however long the run.
    return 0.01f * ((frame + quad) % 16);
}

// Frames per second of kFrames frames after a warm-up; each frame ends with a swap.
template <class Frame>
Rate FramesPerSecond(SDL_Window* window, Frame frame) {
    for (int f = 0; f < kWarmUp; ++f) frame(f), SDL_GL_SwapWindow(window);
    // Completes the warm-up's queued work, which would otherwise be paid for inside the timed
    // stretch.
    glFinish();
    const ThreadCpu before = ReadThreadCpu();
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) frame(f), SDL_GL_SwapWindow(window);
    // Waits for the frames still queued, so the rate covers finished frames.
    glFinish();
    // The clock is read before the CPU times, so reading those does not lengthen the run.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ThreadCpu used = ReadThreadCpu() - before;
    // 150 frames in 3 seconds give 50 frames per second. The two CPU times are divided by the
    // frames; rasteriser_threads is passed on as it is.
    return {kFrames / seconds,
            {used.main / kFrames, used.rasterisers / kFrames, used.rasteriser_threads}};
}

// ---- through the kit ----

Rate KitFramesPerSecond(SDL_Window* window, const std::vector<Quad>& still,
                        const std::vector<Quad>& moving, int glowSize) {
    // The scene is built anew for each run and freed at its end, all outside the timed stretch.
    auto camera = CreateCamera();
    CameraRange(camera, 1, 1000);
    auto tex = CreateTexture(glowSize, glowSize, 1 + 2 + 8);
    auto glow = GlowPixels(glowSize);
    for (int y = 0; y < glowSize; ++y)
        for (int x = 0; x < glowSize; ++x) {
            const unsigned char* p = &glow[4 * (y * glowSize + x)];
            // The glow bytes are in the order red, green, blue, alpha, while the pixel value holds
            // alpha in its top byte: alpha 249 becomes 0xF9FFFFFF.
            tex->pixmap->WritePixel(x, y, p[3] << 24 | p[0] << 16 | p[1] << 8 | p[2]);
        }
    auto mesh = CreateMesh();
    EntityTexture(mesh, tex);
    EntityFX(mesh, 1 + 2 + 32);
    EntityBlend(mesh, 3);
    std::shared_ptr<TSurface> surfaces[2];
    // Surface 0 holds the still quads and surface 1 the moving ones; the frame function below
    // relies on that.
    for (int k = 0; k < 2; ++k) {
        surfaces[k] = CreateSurface(mesh);
        for (const Quad& q : k == 0 ? still : moving) {
            int v = 0;
            for (const auto& c : kCorners) {
                v = AddVertex(surfaces[k], q.x + c[0] * q.half, q.y + c[1] * q.half, q.z,
                              (c[0] + 1) / 2, (1 - c[1]) / 2);
                VertexColor(surfaces[k], v, q.r, q.g, q.b, 1);
            }
            // After the loop v is the index of the quad's last corner. For the second quad v is 7,
            // giving the triangles 4-5-6 and 4-6-7.
            AddTriangle(surfaces[k], v - 3, v - 2, v - 1);
            AddTriangle(surfaces[k], v - 3, v - 1, v);
        }
    }
    auto frame = [&](int f) {
        // Quads were added in order with four vertices each, so corner c of quad i is vertex 4 * i
        // + c. Only u moves; v is written again unchanged.
        for (int i = 0; i < kQuadsPerSurface; ++i) {
            float s = Slide(f, i);
            for (int c = 0; c < 4; ++c)
                VertexTexCoords(surfaces[1], 4 * i + c, (kCorners[c][0] + 1) / 2 + s,
                                (1 - kCorners[c][1]) / 2);
        }
        RenderWorld();
    };
    const Rate fps = FramesPerSecond(window, frame);
    FreeEntity(mesh);
    FreeEntity(camera);
    FreeTexture(tex);
    RenderWorld();  // hands the freed GL names back
    return fps;
}

// ---- by hand ----

struct HandSurface {
    // The arrays outlive the upload because the frame loop rewrites uvs here and sends them again.
    std::vector<float> positions, uvs;
    std::vector<unsigned char> colours;
    std::vector<unsigned int> indices;
    // In the order positions, uvs, colours, indices. BuildHand creates the names and
    // HandFramesPerSecond deletes them; copying the struct copies only the names.
    GLuint buffers[4] = {};
};

// Needs a current GL context, since it also creates and fills the buffers.
HandSurface BuildHand(const std::vector<Quad>& quads) {
    HandSurface s;
    for (const Quad& q : quads) {
        // Vertices stored so far: after one quad 12 floats make base 4, and the indices are 4, 5,
        // 6, 4, 6, 7.
        auto base = static_cast<unsigned int>(s.positions.size() / 3);
        for (const auto& c : kCorners) {
            // The GL camera looks along negative z, so the depth changes sign; with a positive z
            // the quads would lie behind it.
            s.positions.insert(s.positions.end(), {q.x + c[0] * q.half, q.y + c[1] * q.half, -q.z});
            s.uvs.insert(s.uvs.end(), {(c[0] + 1) / 2, (1 - c[1]) / 2});
            s.colours.insert(s.colours.end(), {q.r, q.g, q.b, 255});
        }
        s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glGenBuffers(4, s.buffers);
    auto upload = [](GLenum target, GLuint name, const auto& data) {
        glBindBuffer(target, name);
        glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(data[0])), data.data(),
                     GL_DYNAMIC_DRAW);
    };
    upload(GL_ARRAY_BUFFER, s.buffers[0], s.positions);
    upload(GL_ARRAY_BUFFER, s.buffers[1], s.uvs);
    upload(GL_ARRAY_BUFFER, s.buffers[2], s.colours);
    upload(GL_ELEMENT_ARRAY_BUFFER, s.buffers[3], s.indices);
    return s;
}

// Each pointer call takes the buffer bound at that moment, and nullptr means offset 0 within it,
// so each bind must come before its pointer. The caller must have enabled the three client arrays.
void DrawHand(const HandSurface& s) {
    glBindBuffer(GL_ARRAY_BUFFER, s.buffers[0]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffers[1]);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffers[2]);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.buffers[3]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indices.size()), GL_UNSIGNED_INT, nullptr);
}

Rate HandFramesPerSecond(SDL_Window* window, const std::vector<Quad>& still,
                         const std::vector<Quad>& moving, int glowSize) {
    HandSurface surfaces[2] = {BuildHand(still), BuildHand(moving)};
    GLuint tex;
    glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    auto glow = GlowPixels(glowSize);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, glowSize, glowSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 glow.data());
    // Must follow the upload of level 0. The minifying filter below reads the smaller levels, and
    // without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The kit draws in the same context between these runs, so the state this loop depends on is
    // set again each time.
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A half width of 1 at distance 1 makes the view 90 degrees wide, the width MakeQuads spreads
    // its quads over.
    glFrustum(-1, 1, -double(kHeight) / kWidth, double(kHeight) / kWidth, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Overlapping glows must all add up, so none may write depth and hide another. Adding gives
    // the same sum in either order, so no sorting is needed.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Adds colour times alpha to the picture. The vertex alpha is 255, so the texture's alpha
    // alone sets the brightness.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glClearColor(0, 0, 0, 1);

    HandSurface& dynamic = surfaces[1];
    auto frame = [&](int f) {
        for (int i = 0; i < kQuadsPerSurface; ++i) {
            float s = Slide(f, i);
            for (int c = 0; c < 4; ++c) {
                // Eight floats a quad, two a corner: quad 3, corner 2 is at 28 and 29.
                dynamic.uvs[8 * i + 2 * c] = (kCorners[c][0] + 1) / 2 + s;
                dynamic.uvs[8 * i + 2 * c + 1] = (1 - kCorners[c][1]) / 2;
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, dynamic.buffers[1]);
        // Refills the storage made in BuildHand without allocating again; the array keeps its size
        // of 80,000 floats, so it fits exactly.
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(dynamic.uvs.size() * sizeof(float)),
                        dynamic.uvs.data());
        // glClear obeys the depth mask, so with writes off the old depth values would stay.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        DrawHand(surfaces[0]);
        DrawHand(surfaces[1]);
    };
    const Rate fps = FramesPerSecond(window, frame);

    // Later kit runs share this context. With a buffer still bound, a pointer to client memory
    // would be read as an offset into it.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (HandSurface& s : surfaces) glDeleteBuffers(4, s.buffers);
    glDeleteTextures(1, &tex);
    return fps;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kit_benchmark: no display (%s)\n", SDL_GetError());
        return 1;
    }
    // The hand-written loop uses matrix stacks and client arrays, which a core profile lacks. The
    // attributes take effect only when set before the window and context are created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("kit benchmark", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    TGlobal::Width = kWidth;
    TGlobal::Height = kHeight;
    // The size is set before GraphicsInit, which is skipped when there is no context.
    if (!context || !TGlobal::GraphicsInit()) {
        std::fprintf(stderr, "kit_benchmark: no GL context (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);  // may fail (under Xvfb it does): harmless
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // Both loops get these same two sets in every round, so the rates compare equal work.
    auto still = MakeQuads(1), moving = MakeQuads(2);
    const int glowSize = 64;
    std::printf(
        "20000 additive textured quads (10000 static, 10000 with new texture coordinates "
        "every frame), %dx%d, %d rounds of %d frames each way\n",
        kWidth, kHeight, kRounds, kFrames);
    PrintLoadAverage("before");
    // The first runs of the process are slower whichever loop runs first (about 20 ms of main
    // thread a frame instead of 10, for some hundred frames): a round of each goes uncounted.
    const Rate warmKit = KitFramesPerSecond(window, still, moving, glowSize);
    const Rate warmHand = HandFramesPerSecond(window, still, moving, glowSize);
    std::printf("warm-up, not counted: kit %.1f fps (cpu %.2f ms), hand %.1f fps (cpu %.2f ms)\n",
                warmKit.fps, warmKit.cpu.main, warmHand.fps, warmHand.cpu.main);
    std::vector<double> kits, hands, ratios;
    for (int round = 0; round < kRounds; ++round) {
        Rate kit, hand;
        // Rounds 1, 3 and 5 start with the kit, 2 and 4 with the hand-written loop, so neither
        // always gains from its place.
        if (round % 2 == 0) {
            kit = KitFramesPerSecond(window, still, moving, glowSize);
            hand = HandFramesPerSecond(window, still, moving, glowSize);
        } else {
            hand = HandFramesPerSecond(window, still, moving, glowSize);
            kit = KitFramesPerSecond(window, still, moving, glowSize);
        }
        kits.push_back(kit.fps);
        hands.push_back(hand.fps);
        // Taken within the round, where both runs lie close together in time and a change in
        // machine load distorts it less. 110 against 100 fps gives 1.1: the hand-written loop is a
        // tenth faster.
        ratios.push_back(hand.fps / kit.fps);
        std::printf(
            "round %d: kit %6.1f fps (cpu %5.2f / %6.2f ms a frame), hand %6.1f fps (cpu %5.2f / "
            "%6.2f ms), hand / kit %.3f\n",
            round + 1, kit.fps, kit.cpu.main, kit.cpu.rasterisers, hand.fps, hand.cpu.main,
            hand.cpu.rasterisers, hand.fps / kit.fps);
        std::fflush(stdout);
    }
    PrintLoadAverage("after");
    // The median of the round ratios need not equal the quotient of the two median rates.
    const Spread kit = SpreadOf(kits), hand = SpreadOf(hands), ratio = SpreadOf(ratios);
    std::printf("cpu = main thread / rasteriser threads together\n");
    std::printf("kit RenderWorld:        %8.1f frames per second [%.1f..%.1f]\n", kit.median,
                kit.min, kit.max);
    std::printf("hand-written VBO loop:  %8.1f frames per second [%.1f..%.1f]\n", hand.median,
                hand.min, hand.max);
    std::printf("hand / kit:             %8.3f [%.3f..%.3f] (goal: at most 1.1 in every round)\n",
                ratio.median, ratio.min, ratio.max);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
