// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/RightAltKey.h"

#include <SDL2/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace window {

namespace {

// The right Alt key's key code: XKB names it RALT on every keyboard.
int rightAltKeyCode(Display* display) {
    // Asking for no map parts still gives a keyboard description, which XkbGetNames needs to put
    // the names in. It is ours to free.
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (keyboard == nullptr) return 0;
    int found = 0;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names != nullptr &&
        keyboard->names->keys != nullptr) {
        for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
            // A key name fills up to four characters and needs no terminating zero, so the
            // comparison is bounded by the name's length.
            if (std::strncmp(keyboard->names->keys[code].name, "RALT", XkbKeyNameLength) == 0) {
                found = code;
                break;
            }
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

}  // namespace

RightAlt rightAltOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the caller's structure, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return RightAlt::alt;
    }
    Display* display = info.info.x11.display;
    const int code = rightAltKeyCode(display);
    XkbStateRec state{};
    // Zero can stand for "not found" because X key codes start at 8.
    if (code == 0 || XkbGetState(display, XkbUseCoreKbd, &state) != Success) return RightAlt::alt;
    // The layout group in force now, at level 0: what the key gives with no other key held.
    const KeySym sym =
        XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), static_cast<int>(state.group), 0);
    return sym == XK_ISO_Level3_Shift || sym == XK_Mode_switch ? RightAlt::altGr : RightAlt::alt;
}

}  // namespace window
