// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowKeys.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/KeyTable.h"
#include "console/Utf8.h"

namespace window {

namespace {

// Enter is missing here because keyDown() deals with it first.
std::optional<console::NamedKey> namedKeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_UP:
            return console::NamedKey::up;
        case SDLK_DOWN:
            return console::NamedKey::down;
        case SDLK_RIGHT:
            return console::NamedKey::right;
        case SDLK_LEFT:
            return console::NamedKey::left;
        case SDLK_HOME:
            return console::NamedKey::home;
        case SDLK_END:
            return console::NamedKey::end;
        case SDLK_PAGEUP:
            return console::NamedKey::pageUp;
        case SDLK_PAGEDOWN:
            return console::NamedKey::pageDown;
        case SDLK_INSERT:
            return console::NamedKey::insert;
        case SDLK_DELETE:
            return console::NamedKey::del;
        case SDLK_ESCAPE:
            return console::NamedKey::esc;
        case SDLK_BACKSPACE:
            return console::NamedKey::backspace;
        case SDLK_TAB:
            return console::NamedKey::tab;
        case SDLK_PRINTSCREEN:
            return console::NamedKey::printScreen;
        default:
            break;
    }
    // SDL numbers F1 to F12 in a row: F5 is 4 past F1, and 4 + 1 gives function key 5.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return console::functionKey(static_cast<int>(sym - SDLK_F1) + 1);
    return std::nullopt;
}

std::optional<console::KeypadKey> keypadKeyOf(SDL_Keycode sym) {
    // SDL puts the keypad's 0 after its 9, so it cannot share the range below, where 7 is 6 past 1
    // and gives 6 + 1 = 7.
    if (sym == SDLK_KP_0) return console::KeypadKey::zero;
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return static_cast<console::KeypadKey>(static_cast<int>(sym - SDLK_KP_1) + 1);
    }
    if (sym == SDLK_KP_PERIOD) return console::KeypadKey::point;
    return std::nullopt;
}

// The keypad's other keys that type a character.
std::optional<char32_t> keypadCharacterOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_KP_DIVIDE:
            return U'/';
        case SDLK_KP_MULTIPLY:
            return U'*';
        case SDLK_KP_MINUS:
            return U'-';
        case SDLK_KP_PLUS:
            return U'+';
        case SDLK_KP_EQUALS:
            return U'=';
        case SDLK_KP_COMMA:
            return U',';
        default:
            return std::nullopt;
    }
}

// The character of a key that types one: its key code, the character it types unshifted.
std::optional<char32_t> characterOf(SDL_Keycode sym) {
    // The keypad comes first: its key codes carry the scancode bit, and the next line would refuse
    // them.
    if (const auto ch = keypadCharacterOf(sym)) return ch;
    // Control codes, Delete and keys known only by their scancode type no character.
    if (sym < 32 || sym == 127 || (sym & SDLK_SCANCODE_MASK) != 0) return std::nullopt;
    return static_cast<char32_t>(sym);
}

void add(std::vector<console::Key>& keys, std::optional<console::Key> key) {
    if (key) keys.push_back(*key);
}

}  // namespace

WindowCommand WindowKeys::translate(const SDL_Event& event, std::vector<console::Key>& keys) {
    if (event.type == SDL_KEYDOWN) return keyDown(event.key.keysym, keys);
    if (event.type == SDL_TEXTINPUT) {
        // keyDown() already gave the key this text belongs to; passing the text on as well would
        // give the game two keys for one press.
        if (textTaken_) {
            textTaken_ = false;
            return WindowCommand::none;
        }
        // One event may hold several characters, and each becomes a key. No modifiers go with
        // them, as the text already shows their effect.
        for (const char32_t ch : console::utf8Decode(std::string_view(event.text.text))) {
            add(keys, console::characterKey(ch, {}));
        }
    }
    return WindowCommand::none;
}

WindowCommand WindowKeys::keyDown(const SDL_Keysym& keysym, std::vector<console::Key>& keys) {
    const std::uint16_t mod = keysym.mod;
    // A right Alt that is AltGr is kept out of held.alt below. AltGr with a letter is then no
    // chord, and its character arrives as text.
    const bool altGr =
        (mod & KMOD_MODE) != 0 || ((mod & KMOD_RALT) != 0 && rightAlt_ == RightAlt::altGr);
    const console::Modifiers held{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0,
                                  (mod & KMOD_LALT) != 0 || ((mod & KMOD_RALT) != 0 && !altGr)};
    // Shift alone makes no chord: a shifted letter comes as text.
    const bool chord = held.ctrl || held.alt;
    const SDL_Keycode sym = keysym.sym;
    // Cleared at every key press, so a chord that brought no text cannot swallow the text of a
    // later key.
    textTaken_ = false;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        // Alt+Enter goes to the window and never reaches the game.
        if (held.alt) return WindowCommand::toggleFullscreen;
        add(keys, console::namedKey(console::NamedKey::enter, held));
        return WindowCommand::none;
    }
    if (const auto named = namedKeyOf(sym)) {
        add(keys, console::namedKey(*named, held));
        return WindowCommand::none;
    }
    // Keys that type a character come as text input, which knows the layout; the key table
    // is asked here for what they give otherwise, and their text is then not a key.
    if (const auto keypad = keypadKeyOf(sym)) {
        const auto layer = console::keypadLayer((mod & KMOD_NUM) != 0, held.shift);
        // A plain digit adds nothing here and waits for its text event. In the cursor layer, or
        // with Ctrl or Alt, the key is given now and any text that follows is dropped.
        if (layer == console::KeypadLayer::cursor || chord) {
            add(keys, console::keypadKey(*keypad, layer, held));
            textTaken_ = true;
        }
        return WindowCommand::none;
    }
    // Without Ctrl or Alt the character is left to text input. Ctrl+C has the key code of 'c', so
    // the key table is asked for 'c' with Ctrl held.
    if (const auto ch = characterOf(sym); ch && chord) {
        add(keys, console::characterKey(*ch, held));
        textTaken_ = true;
    }
    return WindowCommand::none;
}

}  // namespace window
