#include "window/WindowKeys.h"

#include <optional>
#include <string_view>

#include "console/KeyTable.h"
#include "console/Utf8.h"

namespace window {

namespace {

struct Modifiers {
    bool shift;
    bool ctrl;
    // The left Alt only: the right one is AltGr on the layouts that type ä and ö, and gives text.
    bool alt;
    bool anyAlt;
    bool numLock;
};

Modifiers modifiersOf(std::uint16_t mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_LALT) != 0,
            (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0};
}

std::optional<console::NamedKey> namedKeyOf(SDL_Keycode sym, bool numLock) {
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
        default:
            break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return console::functionKey(static_cast<int>(sym - SDLK_F1) + 1);
    // With Num Lock on the keypad types digits, which come as text.
    if (numLock) return std::nullopt;
    switch (sym) {
        case SDLK_KP_8:
            return console::NamedKey::up;
        case SDLK_KP_2:
            return console::NamedKey::down;
        case SDLK_KP_6:
            return console::NamedKey::right;
        case SDLK_KP_4:
            return console::NamedKey::left;
        case SDLK_KP_7:
            return console::NamedKey::home;
        case SDLK_KP_1:
            return console::NamedKey::end;
        case SDLK_KP_9:
            return console::NamedKey::pageUp;
        case SDLK_KP_3:
            return console::NamedKey::pageDown;
        case SDLK_KP_0:
            return console::NamedKey::insert;
        case SDLK_KP_PERIOD:
            return console::NamedKey::del;
        default:
            return std::nullopt;
    }
}

void add(std::vector<console::Key>& keys, std::optional<console::Key> key) {
    if (key) keys.push_back(*key);
}

}  // namespace

WindowCommand WindowKeys::translate(const SDL_Event& event, std::vector<console::Key>& keys) {
    if (event.type == SDL_KEYDOWN) return keyDown(event.key.keysym, keys);
    if (event.type == SDL_TEXTINPUT && !chordPressed_) {
        for (const char32_t ch : console::utf8Decode(std::string_view(event.text.text))) {
            if (ch >= 32 && ch != 127) keys.push_back(console::Key::character(ch));
        }
    }
    return WindowCommand::none;
}

WindowCommand WindowKeys::keyDown(const SDL_Keysym& keysym, std::vector<console::Key>& keys) {
    const Modifiers m = modifiersOf(keysym.mod);
    // The text that a Ctrl or Alt chord also produces (Ctrl+1 types "1") is not a key.
    chordPressed_ = m.ctrl || m.alt;
    const SDL_Keycode sym = keysym.sym;
    const console::Modifier strongest = console::strongestModifier(m.shift, m.ctrl, m.alt);
    if (const auto named = namedKeyOf(sym, m.numLock)) {
        add(keys, console::namedKey(*named, strongest));
        return WindowCommand::none;
    }
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (m.anyAlt) return WindowCommand::toggleFullscreen;
            keys.push_back(console::enterKey);
            return WindowCommand::none;
        case SDLK_ESCAPE:
            if (!m.alt) keys.push_back(console::escKey);
            return WindowCommand::none;
        case SDLK_BACKSPACE:
            if (!m.alt) keys.push_back(console::Key::character(8));
            return WindowCommand::none;
        case SDLK_TAB:
            if (strongest == console::Modifier::none) keys.push_back(console::Key::character(9));
            if (strongest == console::Modifier::shift) keys.push_back(console::shiftTabKey);
            return WindowCommand::none;
        case SDLK_PRINTSCREEN:
            if (strongest == console::Modifier::ctrl) keys.push_back(console::ctrlPrintScreenKey);
            return WindowCommand::none;
        default:
            break;
    }
    if (m.alt) {
        if (sym >= 32 && sym < 127) add(keys, console::altKey(static_cast<char32_t>(sym)));
    } else if (m.ctrl) {
        if (sym >= SDLK_a && sym <= SDLK_z)
            keys.push_back(console::Key::character(static_cast<char32_t>(sym - SDLK_a + 1)));
        if (sym == SDLK_2) keys.push_back(console::ctrlTwoKey);
    }
    return WindowCommand::none;
}

}  // namespace window
