// The direct GL drawings beside the orbit rings under a real GL context: a circle in world
// coordinates, the wireframe switch, and the display's graphics modes. Pixels read back.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graphics2d/frame_buffer.h"
#include "platform/gui/application.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"
#include "platform/kit/camera.h"
#include "platform/kit/entity.h"
#include "platform/kit/render.h"
#include "platform/pixmap/pixmap.h"
#include "scene/graphics_modes.h"
#include "scene/orbit_rings.h"
#include "scene/star_display.h"

namespace {

constexpr int kSize = 400;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const TPixmap& shot, int x, int y) {
    const int p = shot.ReadPixel(x, y);
    return {(p >> 16) & 255, (p >> 8) & 255, p & 255};
}

bool Lit(const Rgb& c) {
    return c.r + c.g + c.b > 0;
}

class DirectGL : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        window_ =
            CreateWindow("QuorvastDirectGLTest", 0, 0, kSize, kSize, nullptr, WINDOW_CLIENTCOORDS);
        canvas_ = CreateCanvas(0, 0, kSize, kSize, window_, 0);
        SetGraphics(canvas_->CanvasGraphics());
        TGlobal::Width = TGlobal::Height = kSize;
        ready_ = TGlobal::GraphicsInit();
    }
    static void TearDownTestSuite() {
        SetGraphics(nullptr);
        canvas_.reset();
        window_.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(ready_) << "no GL context (run under xvfb-run)";
        SetGraphics(canvas_->CanvasGraphics());
        camera_ = CreateCamera();
        CameraViewport(camera_, 0, 0, kSize, kSize);
        CameraRange(camera_, 0.1f, 1000);
        CameraClsColor(camera_, 0, 0, 0);
    }
    void TearDown() override {
        FreeEntity(camera_);
        camera_.reset();
    }

    // The empty world through the camera: black, with the camera's matrices left in GL.
    void RenderEmpty() {
        RenderWorld();
        glDisable(GL_LIGHTING);
    }
    static std::shared_ptr<TPixmap> Grab() { return GrabPixmap(0, 0, kSize, kSize); }

    static std::shared_ptr<TGadget> window_, canvas_;
    static bool ready_;
    std::shared_ptr<TCamera> camera_;
};

std::shared_ptr<TGadget> DirectGL::window_, DirectGL::canvas_;
bool DirectGL::ready_ = false;

struct Point {
    double x, y;
};

// The circle of the given radius around (cx, cy, cz) in the horizontal plane, in kit
// coordinates, as the camera projects it: a point every tenth of a degree.
std::vector<Point> ProjectedCircle(const std::shared_ptr<TCamera>& camera, double radius, double cx,
                                   double cy, double cz) {
    std::vector<Point> points;
    for (int tenth = 0; tenth < 3600; ++tenth) {
        const double a = tenth / 10.0 * std::numbers::pi / 180;
        CameraProject(camera, static_cast<float>(cx + radius * std::sin(a)), static_cast<float>(cy),
                      static_cast<float>(cz + radius * std::cos(a)));
        points.push_back({ProjectedX(), ProjectedY()});
    }
    return points;
}

// The tenth of a degree of the circle nearest to (x, y).
int NearestTenth(const std::vector<Point>& circle, double x, double y) {
    double best = 1e9;
    int tenth = 0;
    for (std::size_t i = 0; i < circle.size(); ++i)
        if (const double d = std::hypot(circle[i].x - x, circle[i].y - y); d < best) {
            best = d;
            tenth = static_cast<int>(i);
        }
    return tenth;
}

// The circle seen from above, its centre off every axis: the lines lie on the circle that the
// camera sees of the world's horizontal circle (so z reaches GL negated), and go all round.
TEST_F(DirectGL, ACircleOfThreeHundredSixtyLinesLiesWhereTheCameraSeesIt) {
    const float cx = 3, cy = -2, cz = 5, radius = 35;
    PositionEntity(camera_, cx, cy + 40, cz);
    RotateEntity(camera_, 90, 0, 0);
    RenderEmpty();
    EXPECT_EQ(DrawCircle3D(radius, 255, 128, 0, 1.0f, cx, cy, cz), 0);
    const auto shot = Grab();

    const std::vector<Point> circle = ProjectedCircle(camera_, radius, cx, cy, cz);
    const auto [low, high] = std::minmax_element(
        circle.begin(), circle.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    ASSERT_GT(high->x - low->x, 300) << "the circle fills the view";
    std::vector<int> tenths;  // where on the circle the lit pixels lie
    int away = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb c = At(*shot, x, y);
            if (!Lit(c)) continue;
            EXPECT_EQ(c, (Rgb{255, 128, 0})) << x << "," << y;
            const int tenth = NearestTenth(circle, x + 0.5, y + 0.5);
            const Point& p = circle[static_cast<std::size_t>(tenth)];
            away += std::hypot(p.x - x - 0.5, p.y - y - 0.5) > 1.0;
            tenths.push_back(tenth);
        }
    EXPECT_GT(tenths.size(), 900u);
    EXPECT_EQ(away, 0) << "lit pixels off the circle";
    // A degree is three pixels of the circle: no stretch of it as long as that stays dark.
    std::sort(tenths.begin(), tenths.end());
    tenths.push_back(tenths.front() + 3600);
    int widest = 0;
    for (std::size_t i = 1; i < tenths.size(); ++i)
        widest = std::max(widest, tenths[i] - tenths[i - 1]);
    EXPECT_LE(widest, 6) << "tenths of a degree without a line";
}

// The alpha is clamped into 0..1 for each line; the colour into 0..255. Lighting and the depth
// test stay as they were.
TEST_F(DirectGL, ACirclesColourAndAlphaAreClampedAndItLeavesLightingAndDepthAlone) {
    PositionEntity(camera_, 0, 30, -30);
    auto centre = CreatePivot();
    PointEntity(camera_, centre);
    FreeEntity(centre);
    struct Case {
        int r, g, b;
        float alpha;
        Rgb seen;  // over black
    };
    const Case cases[] = {{300, -5, 128, 1.0f, {255, 0, 128}},
                          {0, 255, 0, 1.5f, {0, 255, 0}},
                          {255, 255, 255, -0.2f, {0, 0, 0}}};
    for (const Case& c : cases) {
        RenderEmpty();
        DrawCircle3D(15, c.r, c.g, c.b, c.alpha, 0, 0, 0);
        const auto shot = Grab();
        std::vector<Rgb> colours;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (const Rgb p = At(*shot, x, y);
                    Lit(p) && std::find(colours.begin(), colours.end(), p) == colours.end())
                    colours.push_back(p);
        if (Lit(c.seen))
            EXPECT_EQ(colours, std::vector<Rgb>{c.seen}) << c.r << " " << c.alpha;
        else
            EXPECT_TRUE(colours.empty()) << "alpha " << c.alpha;
    }
    for (const bool on : {true, false}) {
        RenderEmpty();
        on ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        DrawCircle3D(15, 255, 255, 255, 1.0f, 0, 0, 0);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), on);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), on);
        EXPECT_EQ(glIsEnabled(GL_COLOR_MATERIAL), GL_FALSE);
    }
}

// A line as GL hands it back in feedback mode: window coordinates and colours.
struct TFedLine {
    std::array<float, 3> from, to;
    std::array<float, 4> colour;  // of the first vertex
};

// The lines the drawing gives GL, not drawn.
std::vector<TFedLine> FedLines(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<TFedLine> lines;
    constexpr int kVertex = 7;  // x, y, z, red, green, blue, alpha
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer[static_cast<std::size_t>(i)]);
        if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) {
            ADD_FAILURE() << "a feedback token other than a line: " << token;
            break;
        }
        const GLfloat* v = &buffer[static_cast<std::size_t>(i) + 1];
        lines.push_back({{v[0], v[1], v[2]},
                         {v[kVertex], v[kVertex + 1], v[kVertex + 2]},
                         {v[3], v[4], v[5], v[6]}});
        i += 1 + 2 * kVertex;
    }
    return lines;
}

// Kit coordinates straight onto the window, seen from above: x across, the kit's z up the
// window, kHalf units from the centre to each edge.
constexpr float kHalf = 250;
void LookDownOnTheOrbitPlane() {
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalf, kHalf, -kHalf, kHalf, -kHalf, kHalf);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);  // GL's (x, 0, -z) to (x, z, 0)
}

std::array<float, 2> OnWindow(double x, double z) {
    return {static_cast<float>((x / kHalf + 1) * kSize / 2),
            static_cast<float>((z / kHalf + 1) * kSize / 2)};
}

// Ring i of ten has i x StarRadius x 25 x scale as its radius and 1440 div (11 - i) segments;
// the angle runs on from ring to ring in single precision.
std::vector<std::array<float, 4>> OrbitRingSegments(float starRadius, float scale) {
    std::vector<std::array<float, 4>> segments;
    float angle = 0;
    for (int i = 1; i <= 10; ++i) {
        const float radius = static_cast<float>(i) * starRadius * 25 * scale;
        const int n = 1440 / (11 - i);
        for (int j = 1; j <= n; ++j) {
            const float next = angle + 360.0f / static_cast<float>(n);
            const double a = angle * std::numbers::pi / 180, b = next * std::numbers::pi / 180;
            const auto p = OnWindow(radius * std::cos(a), radius * std::sin(a));
            const auto q = OnWindow(radius * std::cos(b), radius * std::sin(b));
            segments.push_back({p[0], p[1], q[0], q[1]});
            angle = next;
        }
    }
    return segments;
}

// Both ways of giving the rings to GL (line by line, and from the kept array) give the same
// 4,217 lines in the clamped colour, and an array kept for one radius and scale is not drawn
// for another.
TEST_F(DirectGL, TheOrbitRingsAreTenRingsOfLinesWithTheirOwnSegmentCounts) {
    const float keptRadius = StarRadius;
    struct Case {
        float starRadius, scale;
        int r, g, b;
        float alpha;
        std::array<float, 4> colour;
    };
    const Case cases[] = {
        {2.437f, 0.33f, 0, 128, 255, 0.33f, {0, 128 / 255.0f, 1, 84 / 255.0f}},
        {2.437f, 0.1f, 300, -4, 255, 1.5f, {1, 0, 1, 1}},
        {1.0f, 0.1f, 0, 128, 255, -0.2f, {0, 128 / 255.0f, 1, 0}},
        {1.0f, 0.33f, 10, 20, 30, 0.1f, {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 25 / 255.0f}},
    };
    for (const int shortcuts : {1, 0}) {
        RenderShortcuts(shortcuts);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "shortcuts " << shortcuts << ", radius "
                                              << c.starRadius << ", scale " << c.scale);
            StarRadius = c.starRadius;
            RenderEmpty();
            LookDownOnTheOrbitPlane();
            const auto lines =
                FedLines([&] { EXPECT_EQ(DrawOrbitRings(c.r, c.g, c.b, c.alpha, c.scale), 0); });
            const auto expected = OrbitRingSegments(c.starRadius, c.scale);
            ASSERT_EQ(lines.size(), 4217u);
            ASSERT_EQ(expected.size(), 4217u);
            int misplaced = 0, miscoloured = 0;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const TFedLine& l = lines[k];
                const auto& e = expected[k];
                misplaced += std::abs(l.from[0] - e[0]) > 0.01f ||
                             std::abs(l.from[1] - e[1]) > 0.01f ||
                             std::abs(l.to[0] - e[2]) > 0.01f || std::abs(l.to[1] - e[3]) > 0.01f;
                for (int channel = 0; channel < 4; ++channel)
                    miscoloured += std::abs(l.colour[static_cast<std::size_t>(channel)] -
                                            c.colour[static_cast<std::size_t>(channel)]) > 1e-3f;
            }
            EXPECT_EQ(misplaced, 0);
            EXPECT_EQ(miscoloured, 0);
            // The GL state the rings leave: depth test off, lighting on, full alpha.
            EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
            EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
            EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
            std::array<GLfloat, 4> current{};
            glGetFloatv(GL_CURRENT_COLOR, current.data());
            EXPECT_EQ(current[3], 1.0f);
        }
    }
    RenderShortcuts(1);
    StarRadius = keptRadius;
}

// The circle's 360 lines, one per degree: sine to x, cosine to z.
TEST_F(DirectGL, ACircleIsOneLinePerDegreeFromSineAndCosine) {
    RenderEmpty();
    LookDownOnTheOrbitPlane();
    const float cx = 10, cy = 5, cz = -20, radius = 100;
    const auto lines = FedLines([&] { DrawCircle3D(radius, 0, 255, 0, 1.0f, cx, cy, cz); });
    ASSERT_EQ(lines.size(), 360u);
    int misplaced = 0;
    for (int a = 0; a < 360; ++a) {
        const double from = a * std::numbers::pi / 180, to = (a + 1) * std::numbers::pi / 180;
        const auto p = OnWindow(cx + radius * std::sin(from), cz + radius * std::cos(from));
        const auto q = OnWindow(cx + radius * std::sin(to), cz + radius * std::cos(to));
        const TFedLine& l = lines[static_cast<std::size_t>(a)];
        misplaced += std::abs(l.from[0] - p[0]) > 0.01f || std::abs(l.from[1] - p[1]) > 0.01f ||
                     std::abs(l.to[0] - q[0]) > 0.01f || std::abs(l.to[1] - q[1]) > 0.01f;
    }
    EXPECT_EQ(misplaced, 0);
}

// A textured square drawn by GL itself: red texels over green vertices.
void DrawSquare(GLuint texture) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSize, kSize, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (GLenum off : {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_ALPHA_TEST})
        glDisable(off);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor3ub(0, 255, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0.5f, 0.5f);
    for (const auto& [x, y] : {std::pair{100, 100}, {300, 100}, {300, 300}, {100, 300}})
        glVertex2i(x, y);
    glEnd();
}

TEST_F(DirectGL, WireframeDrawsOutlinesUntexturedAndOffFillsTexturedAgain) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char red[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The switch between the world's render and GL's own square, texturing on before it.
    const auto picture = [&](int (*wireframe)()) {
        RenderEmpty();
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        EXPECT_EQ(wireframe(), 0);
        DrawSquare(texture);
        return Grab();
    };
    const auto polygonMode = [] {
        std::array<GLint, 2> mode{};
        glGetIntegerv(GL_POLYGON_MODE, mode.data());
        return mode;
    };
    const auto outlines = picture(GLWireframeOn);
    EXPECT_EQ(polygonMode(), (std::array<GLint, 2>{GL_LINE, GL_LINE}));
    EXPECT_EQ(At(*outlines, 200, 200), (Rgb{0, 0, 0})) << "the inside is empty";
    // Each edge in the vertex colour (GL may put a line on either side of a pixel edge).
    for (const auto& [x, y] : {std::pair{100, 200}, {299, 200}, {200, 100}, {200, 299}}) {
        bool green = false;
        for (int d = -1; d <= 1; ++d) {
            const bool across = x == 100 || x == 299;
            green |= At(*outlines, across ? x + d : x, across ? y : y + d) == Rgb{0, 255, 0};
        }
        EXPECT_TRUE(green) << x << "," << y;
    }

    const auto filled = picture(GLWireframeOff);
    EXPECT_EQ(polygonMode(), (std::array<GLint, 2>{GL_FILL, GL_FILL}));
    for (const auto& [x, y] : {std::pair{200, 200}, {110, 110}, {290, 290}})
        EXPECT_EQ(At(*filled, x, y), (Rgb{255, 0, 0})) << x << "," << y;
    // Off turns texturing on, whatever was on before.
    RenderEmpty();
    glDisable(GL_TEXTURE_2D);
    GLWireframeOff();
    DrawSquare(texture);
    EXPECT_EQ(At(*Grab(), 200, 200), (Rgb{255, 0, 0}));
    glDeleteTextures(1, &texture);
}

// The display's modes, as the window system lists them, filtered and named: one entry per size
// of 720 lines and more, and the desktop's size among them.
TEST_F(DirectGL, TheDisplaysModesOfSevenHundredTwentyLinesAndMoreAreListedOnce) {
    // Nothing else in this program touches the list: it is as the program starts with it.
    EXPECT_EQ(GraphicsModeNames.size(), 999u);
    EXPECT_TRUE(std::all_of(GraphicsModeNames.begin(), GraphicsModeNames.end(),
                            [](const std::string& name) { return name.empty(); }));
    EXPECT_EQ(DesktopModeWidth, 0);
    EXPECT_EQ(DesktopModeHeight, 0);
    GraphicsModeNames.fill("");
    DesktopModeWidth = DesktopModeHeight = 0;
    std::vector<std::string> expected;
    for (int m = 0; m < CountGraphicsModes(); ++m) {
        int width = 0, height = 0, depth = 0, hertz = 0;
        ASSERT_TRUE(GetGraphicsMode(m, width, height, depth, hertz));
        const std::string text = std::to_string(width) + "x" + std::to_string(height);
        if (height >= 720 && std::find(expected.begin(), expected.end(), text) == expected.end())
            expected.push_back(text);
    }
    ASSERT_FALSE(expected.empty()) << "run under xvfb-run -s '-screen 0 1920x1080x24'";
    EXPECT_EQ(BuildGraphicsModeList(), 0);
    for (std::size_t i = 0; i < GraphicsModeNames.size(); ++i)
        EXPECT_EQ(GraphicsModeNames[i], i < expected.size() ? expected[i] : "") << i;
    const int w = GetDesktopWidth(), h = GetDesktopHeight();
    if (h >= 720) {
        EXPECT_EQ(DesktopModeWidth, w);
        EXPECT_EQ(DesktopModeHeight, h);
    }
    GraphicsModeNames.fill("");
    DesktopModeWidth = DesktopModeHeight = 0;
}

}  // namespace
