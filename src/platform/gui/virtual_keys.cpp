/*
 * Maps SDL's view of a key onto Windows virtual-key numbers and its modifier mask onto four event
 * bits. VirtualKey tries its sources in a fixed order: the letter the layout types, the letter's
 * position, the two function-key ranges, and last a linear search of kByPosition. The first match
 * wins, so a letter the layout types beats the entry for the position it sits on. The two
 * functions share no state and can be called in any order.
 */
#include "platform/gui/virtual_keys.h"

#include <SDL.h>

#include <utility>

namespace {

// Keys by their position, the letters aside.
constexpr std::pair<SDL_Scancode, int> kByPosition[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08},   {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_RETURN, 0x0D},      {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_PAUSE, 0x13},       {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B},      {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},      {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},         {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},        {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},       {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},      {SDL_SCANCODE_0, 0x30},
    {SDL_SCANCODE_1, 0x31},           {SDL_SCANCODE_2, 0x32},
    {SDL_SCANCODE_3, 0x33},           {SDL_SCANCODE_4, 0x34},
    {SDL_SCANCODE_5, 0x35},           {SDL_SCANCODE_6, 0x36},
    {SDL_SCANCODE_7, 0x37},           {SDL_SCANCODE_8, 0x38},
    {SDL_SCANCODE_9, 0x39},           {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},        {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_KP_0, 0x60},        {SDL_SCANCODE_KP_1, 0x61},
    {SDL_SCANCODE_KP_2, 0x62},        {SDL_SCANCODE_KP_3, 0x63},
    {SDL_SCANCODE_KP_4, 0x64},        {SDL_SCANCODE_KP_5, 0x65},
    {SDL_SCANCODE_KP_6, 0x66},        {SDL_SCANCODE_KP_7, 0x67},
    {SDL_SCANCODE_KP_8, 0x68},        {SDL_SCANCODE_KP_9, 0x69},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},    {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},   {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},  {SDL_SCANCODE_LSHIFT, 0xA0},
    {SDL_SCANCODE_RSHIFT, 0xA1},      {SDL_SCANCODE_LCTRL, 0xA2},
    {SDL_SCANCODE_RCTRL, 0xA3},       {SDL_SCANCODE_LALT, 0xA4},
    {SDL_SCANCODE_RALT, 0xA5},        {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},      {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},       {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},       {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB}, {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_NONUSHASH, 0xDC},   {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},  {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
    {SDL_SCANCODE_MUTE, 0xAD},        {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xAF},
};

}  // namespace

int VirtualKey(int keycode, int scancode) {
    // On a French layout the key at SDL_SCANCODE_Q types "a", so SDLK_a gives 0x41 here before its
    // position could give 0x51.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 0x41 + (keycode - SDLK_a);
    // Reached when the key types no Latin letter, as on a Cyrillic layout; the position then
    // stands in, so SDL_SCANCODE_C gives 0x43.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 0x41 + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return 0x70 + (scancode - SDL_SCANCODE_F1);
    // A range of its own because SDL's scancodes for F13 to F24 do not follow on from F12, though
    // the virtual-key codes do: F12 is 0x7B, F13 is 0x7C.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return 0x7C + (scancode - SDL_SCANCODE_F13);
    for (const auto& [position, code] : kByPosition)
        if (position == scancode) return code;
    return 0;
}

int EventModifiers(int sdlModifiers) {
    int modifiers = 0;
    // Each KMOD mask covers the left and the right key, so either sets the bit: left control with
    // right shift gives 2 + 1 = 3. Lock keys are dropped.
    if (sdlModifiers & KMOD_SHIFT) modifiers |= 1;
    if (sdlModifiers & KMOD_CTRL) modifiers |= 2;
    if (sdlModifiers & KMOD_ALT) modifiers |= 4;
    if (sdlModifiers & KMOD_GUI) modifiers |= 8;
    return modifiers;
}
