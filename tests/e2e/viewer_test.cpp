#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/viewer_process.h"

using namespace std::chrono_literals;

namespace {

// The media list's files, in loading order.
const std::vector<std::string> kMediaPaths = {
    "textures/loader/loader_text.png",
    "textures/loader/loader_spiral.png",
    "textures/notex.png",
    "textures/milkyway/milkyway_panorama.jpg",
    "textures/milkyway/milkyway_detail.jpg",
    "textures/milkyway/milkyway_stars.png",
    "textures/milkyway/milkyway_star.png",
    "textures/star/staratmo.png",
    "textures/star/starbubble.jpg",
    "textures/star/starflare.jpg",
    "textures/star/stardetail.jpg",
    "textures/star/stardetail.jpg",
    "textures/star/starglow1.png",
    "textures/star/starglow2.png",
    "font/Acorn/Acorn Nostalgia.otf",
    "font/Acorn/Acorn Nostalgia.otf",
    "font/Anita/Anita semi square.otf",
    "font/Steelfish/Steelfish rg.otf",
    "font/Frapsy/Frapsy.otf",
    "sound/blip01.wav",
};

// A log line: its text, or the texts before and after a number of milliseconds.
struct LogPattern {
    std::string before;
    std::string after;
    // When false, the line must equal the first text as a whole, and the second text and the width
    // are not looked at.
    bool timed = true;
    std::size_t width = 1;  // the least number of characters the milliseconds take
};

// Compares the fixed texts at both ends, then requires what is left between them to be optional
// spaces followed by digits up to the end. With a width of 3, "  7" and "120" pass, while "7" is
// too short and "7  " fails for its trailing spaces.
bool Matches(const std::string& line, const LogPattern& p) {
    if (!p.timed) return line == p.before;
    // This has to come first: it keeps the two texts from overlapping in a short line, and the
    // unsigned subtractions below from wrapping round.
    if (line.size() < p.before.size() + p.after.size() + p.width) return false;
    if (line.compare(0, p.before.size(), p.before) != 0) return false;
    if (line.compare(line.size() - p.after.size(), p.after.size(), p.after) != 0) return false;
    const std::string ms =
        line.substr(p.before.size(), line.size() - p.before.size() - p.after.size());
    // A middle part of spaces alone has no first digit, gives npos and is refused.
    const auto digits = ms.find_first_not_of(' ');
    return digits != std::string::npos &&
           ms.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The start-up's log, line by line.
std::vector<LogPattern> StartupLog() {
    // The order counts, because the test compares this list with the log index by index.
    std::vector<LogPattern> lines = {
        {"Quorvast Logfile started", "", false},
        {"Localization Database 'EN' loaded.", "", false},
        {"Initialize start", "", false},
        {"Created Canvas Window in ", "ms"},
        {"Created Camera in ", "ms"},
    };
    // One line is expected for each entry, so a path that stands twice in the list must be logged
    // twice. The milliseconds take at least three characters here.
    for (const std::string& path : kMediaPaths)
        lines.push_back({"Loaded in ", "ms: " + path, true, 3});
    lines.push_back({"Media loaded in ", "ms"});
    lines.push_back({"Milkyway created in ", "ms"});
    lines.push_back({"Initialize took ", "ms"});
    lines.push_back({"Set Resolution to 1920x1080 in ", "ms"});
    return lines;
}

int LinesWith(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    // The comparison adds 0 or 1, so a line counts once even if the text occurs in it several
    // times.
    for (const std::string& line : lines) count += line.find(text) != std::string::npos;
    return count;
}

bool WaitForGeometry(const ViewerProcess& viewer, const ViewerProcess::Geometry& want,
                     std::chrono::milliseconds timeout = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto g = viewer.WindowGeometry();
        if (g.x == want.x && g.y == want.y && g.width == want.width && g.height == want.height)
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// Width and height from a PNG file's header; zeros when it is none.
std::array<std::uint32_t, 2> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with 8 signature bytes and the 8 bytes of length and type of its header chunk;
    // the width follows at offset 16 and the height at 20, which makes 24 bytes in all.
    std::array<unsigned char, 24> header{};
    // A missing file, or one shorter than 24 bytes, fails this read and gives zeros.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {0, 0};
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG numbers have their highest byte first: 00 00 07 80 is 7 * 256 + 128 = 1920. Each byte is
    // widened before the shift, so that the top one is not shifted into the sign bit of an int.
    auto be32 = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
    };
    return {be32(16), be32(20)};
}

TEST(Viewer, StartsLogsItsPhasesAndAnswersTheKeys) {
    ViewerDir dir;
    ViewerProcess viewer(dir.Path());
    ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", kStartPatience)) << viewer.Log();

    const auto lines = viewer.LogLines();
    const auto expected = StartupLog();
    ASSERT_GE(lines.size(), expected.size()) << viewer.Log();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Matches(lines[i], expected[i]))
            << "line " << i << ": " << lines[i] << "\nwanted: " << expected[i].before << "…"
            << expected[i].after;

    EXPECT_TRUE(WaitForGeometry(viewer, {0, 0, 1920, 1080})) << "the window covers the screen";
    // The X server reports the new size before the viewer has handled it and drawn a frame at
    // it, and a screenshot before that frame has the frame's size; a user's first key comes
    // later than that frame.
    std::filesystem::path shot;
    Eventually([&] {
        shot = viewer.Screenshot();
        return shot.empty() || PngSize(shot) == std::array<std::uint32_t, 2>{1920, 1080};
    });
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(PngSize(shot), (std::array<std::uint32_t, 2>{1920, 1080}));
    EXPECT_TRUE(Matches(shot.filename().string(), {"", ".png"})) << "named by the clock";

    // Every number key, centred on the 1920x1080 screen. Keys 4 and 5 (the desktop's size)
    // give the start's size again, so each of them follows a smaller size.
    struct SizeKey {
        const char* key;
        int width, height, x, y;
    };
    const SizeKey sizeKeys[] = {{"1", 1024, 768, 448, 156},
                                {"4", 1920, 1080, 0, 0},
                                {"2", 1280, 800, 320, 140},
                                {"5", 1920, 1080, 0, 0},
                                {"3", 1366, 768, 277, 156}};
    for (const SizeKey& k : sizeKeys) {
        SCOPED_TRACE(std::string("key ") + k.key);
        const std::string text = "Set Resolution to " + std::to_string(k.width) + "x" +
                                 std::to_string(k.height) + " in ";
        const int before = LinesWith(viewer.LogLines(), text);
        viewer.Key(k.key);
        EXPECT_TRUE(viewer.WaitForLogCount(text, before + 1, kPatience)) << viewer.Log();
        const auto lines = viewer.LogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(Matches(lines.back(), {text, "ms"})) << lines.back();
        EXPECT_TRUE(WaitForGeometry(viewer, {k.x, k.y, k.width, k.height}))
            << viewer.WindowGeometry().x << "," << viewer.WindowGeometry().y << " "
            << viewer.WindowGeometry().width << "x" << viewer.WindowGeometry().height;
    }

    viewer.Key("F1");
    EXPECT_TRUE(viewer.WaitForLog("Flag MILKYWAY switched to 0", kPatience));
    viewer.Key("Tab");
    EXPECT_TRUE(viewer.WaitForLog("Flag WIREFRAME switched to 1", kPatience));

    viewer.Key("Escape");
    EXPECT_EQ(viewer.WaitForExit(), 0);
}

TEST(Viewer, MissingTextureIsLoggedAndTheProgramRunsOn) {
    ViewerDir dir;
    dir.Remove("textures/star/starglow1.png");
    ViewerProcess viewer(dir.Path());
    ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", kStartPatience)) << viewer.Log();
    EXPECT_TRUE(viewer.WaitForLog("ERROR loading file: textures/star/starglow1.png", 1s));
    const std::string log = viewer.Log();
    EXPECT_LT(log.find("ERROR loading file: textures/star/starglow1.png"),
              log.find("textures/star/starglow2.png"))
        << "the loading goes on with the next file";
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(viewer.Running());
    viewer.Key("Escape");
    EXPECT_EQ(viewer.WaitForExit(), 0);
}

TEST(Viewer, RunsOnWhenItsLogFileCannotBeOpened) {
    ViewerDir dir;
    std::filesystem::create_directory(dir.Path() / "Quorvast.log");  // in the log file's way
    ViewerProcess viewer(dir.Path());
    EXPECT_TRUE(WaitForGeometry(viewer, {0, 0, 1920, 1080}, kStartPatience))
        << "the start-up went through";
    EXPECT_TRUE(viewer.Running());
    viewer.Key("Escape");
    EXPECT_EQ(viewer.WaitForExit(), 0);
}

TEST(Viewer, WithoutADisplayItSaysSoAndStops) {
    ViewerDir dir;
    // Both display variables are removed for this one command. The viewer's own output is
    // redirected, so the exit status from echo is all that comes back for stoi to read.
    const std::string out = RunCommand("cd '" + dir.Path().string() +
                                       "' && env -u DISPLAY -u WAYLAND_DISPLAY ./quorvast "
                                       ">/dev/null 2>stderr.txt; echo $?");
    EXPECT_NE(std::stoi(out), 0);
    std::ifstream in(dir.Path() / "stderr.txt");
    const std::string errors{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(errors.find("Quorvast: cannot open a window: no display"), std::string::npos)
        << errors;
    std::ifstream log(dir.Path() / "Quorvast.log");
    const std::string logged{std::istreambuf_iterator<char>(log), {}};
    // The leading CR LF requires the message to begin a line of its own, after at least one
    // earlier line.
    EXPECT_NE(logged.find("\r\nQuorvast: cannot open a window: no display"), std::string::npos)
        << logged;
}

}  // namespace
