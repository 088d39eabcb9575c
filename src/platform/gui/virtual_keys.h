// Keys of the window system as Windows virtual-key codes, internal to the window toolkit.
//
// Letters follow the keyboard layout, as virtual keys do (the key that types "w" is 0x57); every
// other key is taken by its position on a US keyboard, so the key left of Enter on the row above
// is 0xDC wherever it sits. 0 for a key that has no virtual-key code.
#pragma once

// keycode and scancode: SDL_Keycode and SDL_Scancode.
int VirtualKey(int keycode, int scancode);

// SDL's modifier state as event modifier bits: 1 shift, 2 control, 4 alt, 8 the system key.
int EventModifiers(int sdlModifiers);
