#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <regex>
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

// The start-up's log, line by line: each entry a pattern for the whole line.
std::vector<std::string> StartupLog() {
    std::vector<std::string> lines = {
        "Quorvast Logfile started", "Localization Database 'EN' loaded\\.",
        "Initialize start",         "Created Canvas Window in \\d+ms",
        "Created Camera in \\d+ms",
    };
    for (const std::string& path : kMediaPaths)
        lines.push_back("Loaded in [ \\d]{3}\\d*ms: " +
                        std::regex_replace(path, std::regex("\\."), "\\."));
    for (const char* line : {"Media loaded in \\d+ms", "Milkyway created in \\d+ms",
                             "Initialize took \\d+ms", "Set Resolution to 1920x1080 in \\d+ms"})
        lines.push_back(line);
    return lines;
}

bool WaitForGeometry(const ViewerProcess& viewer, const ViewerProcess::Geometry& want) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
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
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {0, 0};
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    auto be32 = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
    };
    return {be32(16), be32(20)};
}

std::vector<std::filesystem::path> WaitForFiles(const ViewerDir& dir, const std::string& suffix) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    auto files = dir.Files(suffix);
    while (files.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        files = dir.Files(suffix);
    }
    return files;
}

TEST(Viewer, StartsLogsItsPhasesAndAnswersTheKeys) {
    ViewerDir dir;
    ViewerProcess viewer(dir.Path());
    ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", 60s)) << viewer.Log();

    const auto lines = viewer.LogLines();
    const auto expected = StartupLog();
    ASSERT_GE(lines.size(), expected.size()) << viewer.Log();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i])))
            << "line " << i << ": " << lines[i] << "\nwanted: " << expected[i];

    EXPECT_TRUE(WaitForGeometry(viewer, {0, 0, 1920, 1080})) << "the window covers the screen";

    viewer.Key("KP_Subtract");
    const auto shots = WaitForFiles(dir, ".png");
    ASSERT_EQ(shots.size(), 1u);
    std::this_thread::sleep_for(200ms);  // renamed into place when complete, but be sure
    EXPECT_EQ(PngSize(shots[0]), (std::array<std::uint32_t, 2>{1920, 1080}));
    EXPECT_TRUE(std::regex_match(shots[0].filename().string(), std::regex("-?\\d+\\.png")));

    viewer.Key("1");
    EXPECT_TRUE(viewer.WaitForLog("Set Resolution to 1024x768 in ", 10s));
    EXPECT_TRUE(WaitForGeometry(viewer, {448, 156, 1024, 768}))
        << viewer.WindowGeometry().x << "," << viewer.WindowGeometry().y;

    viewer.Key("F1");
    EXPECT_TRUE(viewer.WaitForLog("Flag MILKYWAY switched to 0", 10s));
    viewer.Key("Tab");
    EXPECT_TRUE(viewer.WaitForLog("Flag WIREFRAME switched to 1", 10s));

    viewer.Key("Escape");
    EXPECT_EQ(viewer.WaitForExit(10s), 0);
}

TEST(Viewer, MissingTextureIsLoggedAndTheProgramRunsOn) {
    ViewerDir dir;
    dir.Remove("textures/star/starglow1.png");
    ViewerProcess viewer(dir.Path());
    ASSERT_TRUE(viewer.WaitForLog("Set Resolution to 1920x1080", 60s)) << viewer.Log();
    EXPECT_TRUE(viewer.WaitForLog("ERROR loading file: textures/star/starglow1.png", 1s));
    const std::string log = viewer.Log();
    EXPECT_LT(log.find("ERROR loading file: textures/star/starglow1.png"),
              log.find("textures/star/starglow2.png"))
        << "the loading goes on with the next file";
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(viewer.Running());
    viewer.Key("Escape");
    EXPECT_EQ(viewer.WaitForExit(10s), 0);
}

TEST(Viewer, WithoutADisplayItSaysSoAndStops) {
    ViewerDir dir;
    const std::string out = RunCommand("cd '" + dir.Path().string() +
                                       "' && env -u DISPLAY -u WAYLAND_DISPLAY ./quorvast "
                                       ">/dev/null 2>stderr.txt; echo $?");
    EXPECT_NE(std::stoi(out), 0);
    std::ifstream in(dir.Path() / "stderr.txt");
    const std::string errors{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(errors.find("Quorvast: cannot open a window: no display"), std::string::npos)
        << errors;
}

}  // namespace
