#include "world/mouse.h"

#include <algorithm>
#include <cmath>

#include "base/math_functions.h"
#include "platform/core/clock.h"
#include "platform/gui/desktop.h"
#include "platform/gui/graphics.h"
#include "platform/gui/polled_input.h"
#include "platform/kit/entity.h"
#include "platform/kit/quaternion.h"

namespace {

constexpr int kDoubleClickMs = 250;

// v^power with the sign of v kept.
float SignedPow(float v, float power) {
    // pow gives NaN for a negative base with a fractional exponent, so the magnitude is raised and
    // the sign restored: -0.5 with power 2 gives -0.25.
    if (v >= 0) return static_cast<float>(std::pow(double{v}, double{power}));
    return static_cast<float>(-std::pow(double{std::fabs(v)}, double{power}));
}

}  // namespace

int TMouse::Load() {
    return Sample(MouseX(), MouseY(), MouseWheelPosition(),
                  {MouseIsDown(1), MouseIsDown(2), MouseIsDown(3)});
}

// State is 0 for up, 1 for the sample of the press and 2 while held: readings 0, 1, 1, 0 give 0,
// 1, 2, 0. The old values must be saved before the new ones overwrite them.
int TMouse::Sample(int pointerX, int pointerY, int wheel, const std::array<int, 3>& down) {
    oldx = x;
    oldy = y;
    oldmousewheel = MouseWheel;
    x = pointerX;
    y = pointerY;
    MouseWheel = wheel;
    turnDifference = MouseWheel - oldmousewheel;
    for (int i = 0; i < 3; ++i) {
        oldpressed[i] = Pressed[i];
        Pressed[i] = down[i];
        if (oldpressed[i] != 0)
            State[i] = Pressed[i] != 0 ? 2 : 0;
        else if (Pressed[i] != 0)
            State[i] = 1;
        DoublePressed[i] = 0;
        if (State[i] == 1) {
            // A press at 1000 ms opens a window until 1250; a second at 1200 sets DoublePressed
            // for that one sample and clears the count, so a third press starts a new pair.
            if (ClickCount[i] == 0) {
                ClickCount[i] = 1;
                endtime[i] = ClockAdvance(Millisecs(), kDoubleClickMs);
            } else {
                if (ClockAfter(static_cast<int>(endtime[i]), Millisecs())) DoublePressed[i] = 1;
                ClickCount[i] = 0;
            }
        }
        if (State[i] != 1 && ClockAfter(Millisecs(), static_cast<int>(endtime[i])))
            ClickCount[i] = 0;
    }
    return 0;
}

// The -1 for an unknown button matches no state, so all three button queries answer 0 for it.
int TMouse::StateOf(int b) const {
    return b >= 1 && b <= 3 ? State[b - 1] : -1;
}

// Both edges count: ax 10 with w 5 accepts x from 10 to 15.
int TMouse::InArea(int ax, int ay, int w, int h) const {
    return ax <= x && x <= ax + w && ay <= y && y <= ay + h ? 1 : 0;
}

void TMouse::GetXY(int& outX, int& outY) const {
    outX = x;
    outY = y;
}

int TMouse::doubleclick(int b) const {
    return b >= 1 && b <= 3 ? DoublePressed[b - 1] : 0;
}

int TMouse::ButtonInUse(int b) const {
    return StateOf(b) == 2 ? 1 : 0;
}

int TMouse::ButtonActivated(int b) const {
    return StateOf(b) == 1 ? 1 : 0;
}

// True in every sample with the button up, not just the one where it was let go.
int TMouse::ButtonReleased(int b) const {
    return StateOf(b) == 0 ? 1 : 0;
}

int TMouse::moved() const {
    return x != oldx || y != oldy ? 1 : 0;
}

int TMouse::MovedX() const {
    return x != oldx ? 1 : 0;
}

int TMouse::movedy() const {
    return y != oldy ? 1 : 0;
}

int TMouse::Thrustx() const {
    return x - oldx;
}

int TMouse::Thrusty() const {
    return y - oldy;
}

int TMouse::wheelThrust() const {
    return turnDifference;
}

TObject* MouseFlipHook(int, TObject*, TObject*) {
    if (Mouse) Mouse->Load();
    return nullptr;
}

void CenterMouse() {
    TSystemDriver::MoveMouse(GraphicsWidth() / 2, GraphicsHeight() / 2);
}

void ResetMouse() {
    CenterMouse();
    MouseSpeedX();
    MouseSpeedY();
    WheelDelta(1.0f);
}

float WheelDelta(float scale) {
    WheelLast = WheelNow;
    WheelNow = static_cast<float>(-MouseWheelPosition());
    return (WheelNow - WheelLast) * scale;
}

float SmoothWheelZoom(float lo, float hi, float step, float smoothing) {
    smoothing = std::max(smoothing, 1.0f);
    const float threshold = step / smoothing;
    // With step 1 and smoothing 4 the value closes a quarter of the gap per call: a gap of 1
    // shrinks to 0.75, then 0.5625, and once below the threshold of 0.25 it snaps to the target.
    WheelZoomTarget = std::max(std::min(WheelZoomTarget + WheelDelta(step), hi), lo);
    const float diff = WheelZoomTarget - WheelZoomValue;
    if (std::fabs(diff) >= threshold)
        WheelZoomValue += diff / smoothing;
    else
        WheelZoomValue = WheelZoomTarget;
    return WheelZoomValue;
}

FreeFlyInput PolledFreeFlyInput() {
    return {KeyIsDown, MouseX(), MouseY(), GraphicsWidth(), GraphicsHeight()};
}

void FreeFlySteer(Ref<TEntity> entity, float moveSpeed, float power, float turnSpeed,
                  float rollSpeed) {
    FreeFlySteer(entity, moveSpeed, power, turnSpeed, rollSpeed, PolledFreeFlyInput());
}

void FreeFlySteer(Ref<TEntity> entity, float moveSpeed, float power, float turnSpeed,
                  float rollSpeed, const FreeFlyInput& input) {
    const auto& key = input.keyIsDown;
    const int forward = (key(0x26) - key(0x28)) + (key(0x57) - key(0x53));
    const int roll = (key(0x25) - key(0x27)) + (key(0x41) - key(0x44));
    const int boost = (key(0xA0) + key(0xA1)) * 10 + 1;
    // Without a size there is no centre to steer from (and the mapping would divide by zero).
    float mx = 0, my = 0;
    if (input.width > 0 && input.height > 0) {
        mx = MapRange(input.pointerX, 0, input.width, 1, -1, 0);
        my = MapRange(input.pointerY, 0, input.height, -1, 1, 0);
    }
    my = SignedPow(my, power);
    mx = SignedPow(mx, power);
    TurnEntityQuat(entity, my * turnSpeed, mx * turnSpeed, roll * rollSpeed, 0);
    MoveEntity(entity, 0, 0, forward * moveSpeed * boost);
}
