// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// What only the window does with keys; the keys themselves, side by side with the terminal's,
// are in tests/keys.
#include "window/WindowKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace window {
namespace {

SDL_Event keyDown(SDL_Keycode sym, std::uint16_t mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event textInput(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

std::string describe(const std::vector<console::Key>& keys) {
    std::string text;
    for (const console::Key& key : keys) text += key.describe();
    return text;
}

// Keys no terminal sends a sequence for.
TEST(WindowKeys, KeysOfNoTerminalAreNoKeys) {
    for (const SDL_Keycode sym : {SDLK_LSHIFT, SDLK_LCTRL, SDLK_RALT, SDLK_PAUSE, SDLK_CAPSLOCK,
                                  SDLK_NUMLOCKCLEAR, SDLK_MENU, SDLK_KP_5}) {
        WindowKeys keys;
        std::vector<console::Key> out;
        keys.translate(keyDown(sym, KMOD_LCTRL), out);
        keys.translate(keyDown(sym), out);
        EXPECT_EQ(describe(out), "") << SDL_GetKeyName(sym);
    }
}

// Alt+Enter with either Alt, but not AltGr, asks for fullscreen and is no key; F11 stays a key.
TEST(WindowKeys, AltEnterTogglesFullscreenAndAltGrEnterIsEnter) {
    struct Case {
        SDL_Keycode sym;
        std::uint16_t mod;
        RightAlt rightAlt;
        WindowCommand command;
        std::string keys;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_LALT, RightAlt::alt, WindowCommand::toggleFullscreen, ""},
        {SDLK_KP_ENTER, KMOD_LALT, RightAlt::altGr, WindowCommand::toggleFullscreen, ""},
        {SDLK_RETURN, KMOD_RALT, RightAlt::alt, WindowCommand::toggleFullscreen, ""},
        {SDLK_RETURN, KMOD_RALT, RightAlt::altGr, WindowCommand::none, "<13>"},
        {SDLK_RETURN, KMOD_MODE, RightAlt::alt, WindowCommand::none, "<13>"},
        {SDLK_RETURN, KMOD_LCTRL, RightAlt::alt, WindowCommand::none, "<13>"},
        {SDLK_F11, KMOD_NONE, RightAlt::alt, WindowCommand::none, "<0,133>"},
    };
    for (const Case& c : cases) {
        WindowKeys keys;
        keys.setRightAlt(c.rightAlt);
        std::vector<console::Key> out;
        EXPECT_EQ(keys.translate(keyDown(c.sym, c.mod), out), c.command)
            << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ(describe(out), c.keys) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

// The layout can change while the game runs: the right Alt follows it.
TEST(WindowKeys, TheRightAltFollowsTheLayout) {
    WindowKeys keys;
    std::vector<console::Key> out;
    keys.translate(keyDown(SDLK_5, KMOD_RALT), out);
    keys.translate(textInput("5"), out);
    keys.setRightAlt(RightAlt::altGr);
    keys.translate(keyDown(SDLK_5, KMOD_RALT), out);
    keys.translate(textInput("€"), out);
    keys.setRightAlt(RightAlt::alt);
    keys.translate(keyDown(SDLK_5, KMOD_RALT), out);
    keys.translate(textInput("5"), out);
    std::string expected = "<0,124>";
    expected += console::Key::character(U'€').describe();
    expected += "<0,124>";
    EXPECT_EQ(describe(out), expected);
}

// The text after a chord belongs to the chord; the next plain key types again.
TEST(WindowKeys, TextAfterAChordIsNotAKeyButTheNextPlainKeyTypes) {
    WindowKeys keys;
    std::vector<console::Key> out;
    keys.translate(keyDown(SDLK_1, KMOD_LALT), out);
    keys.translate(textInput("1"), out);
    keys.translate(keyDown(SDLK_LCTRL, KMOD_NONE), out);  // Ctrl pressed again, then let go
    keys.translate(keyDown(SDLK_n, KMOD_NONE), out);
    keys.translate(textInput("n"), out);
    // Text typed by an input method comes without a key of its own.
    keys.translate(textInput("öä"), out);
    // A chord whose text never comes (Ctrl+a types a control character) takes no later text.
    keys.translate(keyDown(SDLK_a, KMOD_LCTRL), out);
    keys.translate(keyDown(SDLK_n, KMOD_NONE), out);
    keys.translate(textInput("n"), out);
    // Built piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string expected = "<0,120>n";
    expected += console::Key::character(U'ö').describe();
    expected += console::Key::character(U'ä').describe();
    expected += "<1>n";
    EXPECT_EQ(describe(out), expected);
}

}  // namespace
}  // namespace window
