// TMouse: the polled mouse state, sampled on every buffer flip, with per-button press states
// and double clicks; and the mouse functions of free flight and wheel zoom.
//
//   Mouse = std::make_shared<TMouse>();
//   AddHook(FlipHook, MouseFlipHook, nullptr, 0);   // Mouse->Load() inside every Flip
//   if (Mouse->ButtonActivated(1)) ...              // 1 left, 2 right, 3 middle
//   CenterMouse();                                  // the pointer to the graphics' centre
//
// The samples come from the platform's polled input (gui/polled_input.h), which a canvas never
// switches on: in the viewer they stay 0, and the camera steers from mouse-move events instead.
// A button state is 0 up, 1 pressed in this sample, 2 held; a double click is a second press
// within 250 ms of the first. Queries with a button number outside 1..3 give 0.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/kit/ref.h"

class TEntity;

class TMouse {
  public:
    // One sample of the polled input.
    int Load();
    // One sample of the given input: the pointer, the wheel, and whether each button is down.
    int Sample(int pointerX, int pointerY, int wheel, const std::array<int, 3>& down);

    int InArea(int ax, int ay, int w, int h) const;
    void GetXY(int& outX, int& outY) const;
    int doubleclick(int b) const;
    int ButtonInUse(int b) const;
    int ButtonActivated(int b) const;
    int ButtonReleased(int b) const;
    int moved() const;
    int MovedX() const;
    int movedy() const;
    int Thrustx() const;
    int Thrusty() const;
    int wheelThrust() const;

    int x = 0, y = 0;
    std::array<int, 3> Pressed{};
    std::array<int, 3> DoublePressed{};
    int MouseWheel = 0;
    int oldx = 0, oldy = 0;
    std::array<int, 3> oldpressed{};
    int oldmousewheel = 0;
    int turnDifference = 0;
    int selected = 0;  // carried; no method uses it
    std::array<int, 3> State{};
    std::array<int, 3> ClickCount{};
    std::array<std::int64_t, 3> endtime{};

  private:
    // State[b - 1], or -1 for a button outside 1..3.
    int StateOf(int b) const;
};

// A per-button record; the system makes none.
struct TButton {
    int activated = 0;
    int inuse = 0;
    int free = 0;
};

inline std::shared_ptr<TMouse> Mouse;

// The latest and previous negated wheel readings; the target and eased value of the wheel zoom.
inline float WheelNow = 0;
inline float WheelLast = 0;
inline float WheelZoomTarget = 1.0f;
inline float WheelZoomValue = 1.0f;

// The flip hook: samples Mouse; passes nothing on.
TObject* MouseFlipHook(int id, TObject* data, TObject* context);

void CenterMouse();
// Centres the pointer, clears the movement counters and re-bases the wheel.
void ResetMouse();
// The change of the negated wheel position since the last call, times scale.
float WheelDelta(float scale);
// The wheel's target within lo..hi, approached by 1 / smoothing of the distance per call.
float SmoothWheelZoom(float lo, float hi, float step, float smoothing);
// What free flight steers by: the keys held, the pointer and the size it is measured across.
struct FreeFlyInput {
    std::function<int(int key)> keyIsDown;  // 1 while the key (a Windows virtual-key code) is held
    int pointerX = 0, pointerY = 0;
    int width = 0, height = 0;
};
// The polled input and the current graphics' size.
FreeFlyInput PolledFreeFlyInput();
// Keyboard and pointer free flight of the entity: arrows or W/S forward, arrows or A/D roll,
// Shift boosts, the pointer's offset from the graphics' centre turns. Per call, not per second.
// Without a size to measure across, the pointer does not turn.
void FreeFlySteer(Ref<TEntity> entity, float moveSpeed, float power, float turnSpeed,
                  float rollSpeed);
void FreeFlySteer(Ref<TEntity> entity, float moveSpeed, float power, float turnSpeed,
                  float rollSpeed, const FreeFlyInput& input);
