// The polled input state: pointer, wheel, buttons and keys as values to read at any time.
//
//   int x = MouseX();   // 0
//
// Polling is a mode of a platform's own graphics window. The canvas delivers all its input as
// events (application.h) and the polled mode is never on for it, so every query reads 0.
#pragma once

inline int MouseX() {
    return 0;
}
inline int MouseY() {
    return 0;
}
inline int MouseWheelPosition() {
    return 0;
}
inline int MouseSpeedX() {
    return 0;
}
inline int MouseSpeedY() {
    return 0;
}
// button: 1 left, 2 right, 3 middle.
inline int MouseIsDown(int /*button*/) {
    return 0;
}
// key: a Windows virtual-key code.
inline int KeyIsDown(int /*key*/) {
    return 0;
}
