#include "window/WindowKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/KeyTable.h"
#include "terminal/KeyDecoder.h"

namespace window {
namespace {

using namespace std::chrono_literals;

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

// A key press as the window gets it: the key down, then the text it types, if any.
struct Press {
    SDL_Keycode sym;
    std::uint16_t mod;
    const char* text;  // what SDL's text input gives for it, or nullptr
};

std::vector<console::Key> windowKeys(const Press& press) {
    WindowKeys keys;
    std::vector<console::Key> out;
    keys.translate(keyDown(press.sym, press.mod), out);
    if (press.text != nullptr) keys.translate(textInput(press.text), out);
    return out;
}

std::vector<console::Key> terminalKeys(const std::string& bytes) {
    terminal::KeyDecoder decoder;
    std::vector<console::Key> out;
    decoder.feed(bytes, 1s, out);
    decoder.idle(1s, out);
    return out;
}

std::string describe(const std::vector<console::Key>& keys) {
    std::string text;
    for (const console::Key& key : keys) text += key.describe();
    return text.empty() ? "(nothing)" : text;
}

struct SameKey {
    const char* name;
    Press press;
    std::string xterm;  // what xterm sends for the same key
};

const std::vector<SameKey> sameKeys = {
    {"y", {SDLK_y, KMOD_NONE, "y"}, "y"},
    {"Shift+y", {SDLK_y, KMOD_LSHIFT, "Y"}, "Y"},
    {"5", {SDLK_5, KMOD_NONE, "5"}, "5"},
    {"space", {SDLK_SPACE, KMOD_NONE, " "}, " "},
    {"ä", {SDLK_QUOTE, KMOD_NONE, "ä"}, "\xC3\xA4"},
    {"Shift+ä", {SDLK_QUOTE, KMOD_LSHIFT, "Ä"}, "\xC3\x84"},
    {"ö", {SDLK_SEMICOLON, KMOD_NONE, "ö"}, "\xC3\xB6"},
    {"AltGr+2 types @", {SDLK_2, KMOD_RALT, "@"}, "@"},
    {"keypad 7 with Num Lock", {SDLK_KP_7, KMOD_NUM, "7"}, "7"},
    {"Enter", {SDLK_RETURN, KMOD_NONE, nullptr}, "\r"},
    {"keypad Enter", {SDLK_KP_ENTER, KMOD_NONE, nullptr}, "\r"},
    {"Esc", {SDLK_ESCAPE, KMOD_NONE, nullptr}, "\x1B"},
    {"Backspace", {SDLK_BACKSPACE, KMOD_NONE, nullptr}, "\x7F"},
    {"Tab", {SDLK_TAB, KMOD_NONE, nullptr}, "\t"},
    {"Shift+Tab", {SDLK_TAB, KMOD_LSHIFT, nullptr}, "\x1B[Z"},
    {"Ctrl+a", {SDLK_a, KMOD_LCTRL, nullptr}, "\x01"},
    {"Ctrl+c", {SDLK_c, KMOD_RCTRL, nullptr}, "\x03"},
    {"Ctrl+Shift+z", {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, nullptr}, "\x1A"},
    {"Ctrl+2", {SDLK_2, KMOD_LCTRL, "2"}, std::string(1, '\0')},
    {"Up", {SDLK_UP, KMOD_NONE, nullptr}, "\x1B[A"},
    {"Down", {SDLK_DOWN, KMOD_NONE, nullptr}, "\x1B[B"},
    {"Right", {SDLK_RIGHT, KMOD_NONE, nullptr}, "\x1B[C"},
    {"Left", {SDLK_LEFT, KMOD_NONE, nullptr}, "\x1B[D"},
    {"Home", {SDLK_HOME, KMOD_NONE, nullptr}, "\x1B[H"},
    {"End", {SDLK_END, KMOD_NONE, nullptr}, "\x1B[F"},
    {"PgUp", {SDLK_PAGEUP, KMOD_NONE, nullptr}, "\x1B[5~"},
    {"PgDn", {SDLK_PAGEDOWN, KMOD_NONE, nullptr}, "\x1B[6~"},
    {"Ins", {SDLK_INSERT, KMOD_NONE, nullptr}, "\x1B[2~"},
    {"Del", {SDLK_DELETE, KMOD_NONE, nullptr}, "\x1B[3~"},
    {"keypad Up without Num Lock", {SDLK_KP_8, KMOD_NONE, nullptr}, "\x1B[A"},
    {"keypad Del without Num Lock", {SDLK_KP_PERIOD, KMOD_NONE, nullptr}, "\x1B[3~"},
    {"Ctrl+Left", {SDLK_LEFT, KMOD_LCTRL, nullptr}, "\x1B[1;5D"},
    {"Ctrl+Right", {SDLK_RIGHT, KMOD_LCTRL, nullptr}, "\x1B[1;5C"},
    {"Ctrl+Home", {SDLK_HOME, KMOD_LCTRL, nullptr}, "\x1B[1;5H"},
    {"Ctrl+End", {SDLK_END, KMOD_LCTRL, nullptr}, "\x1B[1;5F"},
    {"Ctrl+PgUp", {SDLK_PAGEUP, KMOD_LCTRL, nullptr}, "\x1B[5;5~"},
    {"Ctrl+PgDn", {SDLK_PAGEDOWN, KMOD_LCTRL, nullptr}, "\x1B[6;5~"},
    {"F1", {SDLK_F1, KMOD_NONE, nullptr}, "\x1BOP"},
    {"F4", {SDLK_F4, KMOD_NONE, nullptr}, "\x1BOS"},
    {"F5", {SDLK_F5, KMOD_NONE, nullptr}, "\x1B[15~"},
    {"F10", {SDLK_F10, KMOD_NONE, nullptr}, "\x1B[21~"},
    {"F11", {SDLK_F11, KMOD_NONE, nullptr}, "\x1B[23~"},
    {"F12", {SDLK_F12, KMOD_NONE, nullptr}, "\x1B[24~"},
    {"Shift+F1", {SDLK_F1, KMOD_LSHIFT, nullptr}, "\x1B[1;2P"},
    {"Shift+F11", {SDLK_F11, KMOD_RSHIFT, nullptr}, "\x1B[23;2~"},
    {"Ctrl+F2", {SDLK_F2, KMOD_LCTRL, nullptr}, "\x1B[1;5Q"},
    {"Ctrl+F12", {SDLK_F12, KMOD_LCTRL, nullptr}, "\x1B[24;5~"},
    {"Alt+F3", {SDLK_F3, KMOD_LALT, nullptr}, "\x1B[1;3R"},
    {"Alt+F9", {SDLK_F9, KMOD_LALT, nullptr}, "\x1B[20;3~"},
    {"Ctrl+Shift+F5 counts as Ctrl", {SDLK_F5, KMOD_LCTRL | KMOD_LSHIFT, nullptr}, "\x1B[15;6~"},
    {"Alt+Ctrl+F6 counts as Alt", {SDLK_F6, KMOD_LALT | KMOD_LCTRL, nullptr}, "\x1B[17;7~"},
    {"Alt+x", {SDLK_x, KMOD_LALT, "x"}, "\x1Bx"},
    {"Alt+Shift+x", {SDLK_x, KMOD_LALT | KMOD_LSHIFT, "X"}, "\x1BX"},
    {"Alt+1",
     {SDLK_1, KMOD_LALT, "1"},
     "\x1B"
     "1"},
    {"Alt+0",
     {SDLK_0, KMOD_LALT, "0"},
     "\x1B"
     "0"},
    {"Alt+-", {SDLK_MINUS, KMOD_LALT, "-"}, "\x1B-"},
    {"Alt+=", {SDLK_EQUALS, KMOD_LALT, "="}, "\x1B="},
};

TEST(WindowKeys, GiveWhatTheTerminalDecoderGivesForTheSameKey) {
    for (const SameKey& c : sameKeys) {
        const std::vector<console::Key> terminal = terminalKeys(c.xterm);
        ASSERT_EQ(terminal.size(), 1U) << c.name << ": " << describe(terminal);
        EXPECT_EQ(describe(windowKeys(c.press)), describe(terminal)) << c.name;
    }
}

// Combinations the key table does not list are no key in either.
const std::vector<SameKey> noKeys = {
    {"Shift+Up", {SDLK_UP, KMOD_LSHIFT, nullptr}, "\x1B[1;2A"},
    {"Ctrl+Up", {SDLK_UP, KMOD_LCTRL, nullptr}, "\x1B[1;5A"},
    {"Alt+Ins", {SDLK_INSERT, KMOD_LALT, nullptr}, "\x1B[2;3~"},
    {"Shift+Del", {SDLK_DELETE, KMOD_LSHIFT, nullptr}, "\x1B[3;2~"},
    {"Alt+Enter", {SDLK_RETURN, KMOD_LALT, nullptr}, "\x1B\r"},
    {"Alt+Tab", {SDLK_TAB, KMOD_LALT, nullptr}, "\x1B\t"},
};

TEST(WindowKeys, GiveNoKeyWhereTheTerminalDecoderGivesNone) {
    for (const SameKey& c : noKeys) {
        EXPECT_EQ(describe(terminalKeys(c.xterm)), "(nothing)") << c.name;
        EXPECT_EQ(describe(windowKeys(c.press)), "(nothing)") << c.name;
    }
}

// Keys no terminal sends a sequence for, and the window's own.
TEST(WindowKeys, DropWhatTheKeyTableDoesNotList) {
    const Press dropped[] = {
        {SDLK_LSHIFT, KMOD_LSHIFT, nullptr},    {SDLK_LCTRL, KMOD_LCTRL, nullptr},
        {SDLK_PAUSE, KMOD_LCTRL, nullptr},      {SDLK_1, KMOD_LCTRL, "1"},
        {SDLK_LEFTBRACKET, KMOD_LALT, "["},     {SDLK_TAB, KMOD_LCTRL, nullptr},
        {SDLK_PRINTSCREEN, KMOD_NONE, nullptr}, {SDLK_RETURN, KMOD_RALT, nullptr},
        {SDLK_ESCAPE, KMOD_LALT, nullptr},      {SDLK_CAPSLOCK, KMOD_NONE, nullptr},
    };
    for (const Press& press : dropped) {
        EXPECT_EQ(describe(windowKeys(press)), "(nothing)") << SDL_GetKeyName(press.sym);
    }
    EXPECT_EQ(windowKeys({SDLK_PRINTSCREEN, KMOD_LCTRL, nullptr}),
              std::vector<console::Key>{console::ctrlPrintScreenKey});
}

TEST(WindowKeys, AltEnterTogglesFullscreenAndF11StaysAGameKey) {
    WindowKeys keys;
    std::vector<console::Key> out;
    EXPECT_EQ(keys.translate(keyDown(SDLK_RETURN, KMOD_LALT), out),
              WindowCommand::toggleFullscreen);
    EXPECT_EQ(keys.translate(keyDown(SDLK_KP_ENTER, KMOD_RALT), out),
              WindowCommand::toggleFullscreen);
    EXPECT_EQ(keys.translate(keyDown(SDLK_F11), out), WindowCommand::none);
    EXPECT_EQ(out, std::vector<console::Key>{console::Key::extended(133)});
}

// The text after a chord belongs to the chord; the next plain key types again.
TEST(WindowKeys, TextAfterAChordIsNotAKeyButTheNextPlainKeyTypes) {
    WindowKeys keys;
    std::vector<console::Key> out;
    keys.translate(keyDown(SDLK_1, KMOD_LCTRL), out);
    keys.translate(textInput("1"), out);
    keys.translate(keyDown(SDLK_LCTRL, KMOD_NONE), out);  // Ctrl pressed again, then let go
    keys.translate(keyDown(SDLK_n, KMOD_NONE), out);
    keys.translate(textInput("n"), out);
    // Text typed by an input method comes without a key of its own.
    keys.translate(textInput("öä"), out);
    // Built piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string expected = "n";
    expected += console::Key::character(U'ö').describe();
    expected += console::Key::character(U'ä').describe();
    EXPECT_EQ(describe(out), expected);
}

}  // namespace
}  // namespace window
