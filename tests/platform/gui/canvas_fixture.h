// GL tests: a borderless window with a canvas over its client area, its graphics current, and
// the window system's own view of the window (xdotool and xwininfo under Xvfb).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/gui/application.h"
#include "platform/gui/gadget.h"
#include "platform/gui/graphics.h"

struct XGeometry {
    int x = -1, y = -1, width = -1, height = -1;
};

inline std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

// The X window of the gadget, as xdotool and xwininfo take it. Found by its id, not by its title:
// other test programs under the same X server open windows of the same titles.
inline std::string XWindowId(const TGadget& gadget) {
    return std::to_string(gadget.NativeWindowId());
}

inline XGeometry QueryXGeometry(const std::string& windowId) {
    const std::string info = RunCommand("xwininfo -id " + windowId);
    const auto field = [&info](const std::string& name) {
        const auto at = info.find(name);
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + name.size()));
    };
    return XGeometry{field("Absolute upper-left X:"), field("Absolute upper-left Y:"),
                     field("Width:"), field("Height:")};
}

// Polls the window system until the condition holds; false after half a minute, so generous
// that only a fault, not a machine busy with other programs, runs out of it.
inline bool PumpUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        TerminateRequested();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Until the X server shows the window at this size (the graphics follow it at the next swap).
inline bool PumpUntilSized(const TGadget& window, int width, int height) {
    return PumpUntil([&] {
        const XGeometry shown = QueryXGeometry(XWindowId(window));
        return shown.width == width && shown.height == height;
    });
}

inline void PumpFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        TerminateRequested();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

class CanvasTest : public ::testing::Test {
  protected:
    static constexpr const char* kTitle = "QuorvastTestWindow";
    static constexpr int kX = 100, kY = 80, kWidth = 320, kHeight = 200;

    void SetUp() override {
        window = CreateWindow(kTitle, kX, kY, kWidth, kHeight, nullptr, WINDOW_CLIENTCOORDS);
        canvas = CreateCanvas(0, 0, window->ClientWidth(), window->ClientHeight(), window, 0);
        canvas->SetLayout(EDGE_ALIGNED, EDGE_ALIGNED, EDGE_ALIGNED, EDGE_ALIGNED);
        SetGraphics(canvas->CanvasGraphics());
        PumpFor(50);
    }
    void TearDown() override {
        SetGraphics(nullptr);
        canvas.reset();
        window.reset();
        PumpFor(20);
    }

    std::shared_ptr<TGadget> window;
    std::shared_ptr<TGadget> canvas;
};
