// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// One table of key presses, each as the four realisations of the keyboard get it: the browser
// page's keydown, the window's SDL events, the bytes a legacy terminal (xterm) sends, and the
// progressive keyboard protocol's event. All four ask the key table, so each row must give the
// same keys in every column; the exceptions are a legacy terminal's byte aliases, where two keys
// send the same bytes and it cannot tell them apart, and the page's presses that are the
// browser's, where the page takes no key at all.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/Key.h"
#include "terminal/KeyDecoder.h"
#include "web/WebKeys.h"
#include "window/WindowKeys.h"

namespace {

using namespace std::chrono_literals;
using console::Key;

// A key press as the window gets it: the key down, then the text it types, if any.
struct Press {
    // SDL's layout-dependent key code: the unshifted key, not the character typed. Shift+1 is
    // SDLK_1 here, and its "!" appears only in text.
    SDL_Keycode sym;
    // A mask of KMOD_ bits, lock states included. KMOD_NUM matters for the keypad: SDLK_KP_7 with
    // it types "7", while SDLK_KP_8 without it is the Up key.
    std::uint16_t mod;
    // Null means that no text event follows the key down, as for Enter or the arrows. It may be
    // set even when the expected key is not that text: Alt+x carries "x" but must give only
    // ext(45).
    const char* text = nullptr;  // what SDL's text input gives for it
    // Tells how KMOD_RALT is to be read, so it matters only in rows with that bit. The default
    // makes the right Alt a plain Alt.
    window::RightAlt rightAlt = window::RightAlt::alt;
};

// A key press as the page gets it (KeyboardEvent.key and the modifiers), and whether the page
// leaves it to the browser.
struct PagePress {
    // The key member holds the result of the press, so a shifted character shows up both there and
    // in the flag: Shift+y is "Y" with shift set. AltGr+2 is just "@" with no modifiers.
    web::KeyEvent event;
    // When true, the test expects no key from the page, although the row's keys still say what the
    // window and the protocol must give.
    bool browsers = false;
};

// The modifier bits of the page column, one bit each so that they can be combined: ctrl | shift is
// 3. They are not the protocol's numbering, where Alt is 2 and Ctrl is 4, so a value from here
// must not be copied into an escape sequence.
constexpr unsigned none = 0;
constexpr unsigned shift = 1;
constexpr unsigned ctrl = 2;
constexpr unsigned alt = 4;

// Unpacks the mask into the event's separate flags, in the order shift, ctrl, alt. With ctrl |
// alt, which is 6, the flags become false, true, true. The event's last flag is false in every
// row, since the table builds its page presses only through here.
PagePress pagePress(std::string_view key, unsigned modifiers, bool browsers) {
    return {{key, (modifiers & shift) != 0, (modifiers & ctrl) != 0, (modifiers & alt) != 0, false},
            browsers};
}
// A press the page must take itself, so the row's keys are expected from it.
PagePress typed(std::string_view key, unsigned modifiers) {
    return pagePress(key, modifiers, false);
}
// A press the page must leave alone. Choosing between this and typed() is what sets the page's
// expectation in a row: Ctrl+c is typed, Ctrl+a is the browser's.
PagePress browsers(std::string_view key, unsigned modifiers) {
    return pagePress(key, modifiers, true);
}

// One press and what it must give. The columns describe the same press in four input forms, and
// keys is the shared expectation, so changing keys changes what is demanded of the window, the
// protocol, the page unless the press is the browser's, and the legacy terminal unless an alias is
// given.
struct Row {
    // Free text for people; testName() turns it into a legal test name, so it may hold spaces,
    // signs and letters such as ä.
    const char* name;
    PagePress page;
    Press press;
    // Without a value the legacy check is skipped, as for PrtSc. A NUL byte needs an explicit
    // length, as in std::string(1, '\0'), because a plain literal would end at it. Where a digit
    // follows ESC the literal is split in two, since "\x1b5" would be read as one longer hex
    // escape.
    std::optional<std::string> legacy;  // none: a terminal never sees the key
    // Mostly ESC [ code ; modifiers u. The modifier number is 1 plus Shift 1, Alt 2, Ctrl 4 and
    // Num Lock 128, and is left out when it would be 1. So Ctrl+a is 97;5, and Ctrl+c with Num
    // Lock on is 99;133, from 1 + 4 + 128. Some rows carry lock bits on purpose of the value
    // alone: the expected key is the same as without them.
    std::string protocol;
    // An empty list is an expectation too: Alt+Enter must give no key at all, not merely an
    // unknown one.
    std::vector<Key> keys;
    // The keys the legacy bytes give where they are another key's bytes too.
    std::optional<std::vector<Key>> legacyAlias{};
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter.
// Without it a failure would show the row as raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// Control characters are written by number: ch(8) is Backspace, ch(9) Tab, and Ctrl with a letter
// gives the letter's place in the alphabet, so Ctrl+y is ch(25).
Key ch(char32_t c) {
    return Key::character(c);
}
// Extended codes are numbered apart from characters: ext(72) is Up, while 72 as a character is the
// letter H. Function keys run in sequence for each modifier, F1 to F10 from 59 and Alt+F1 onwards
// from 104, so Alt+F3 is ext(106). F11 and F12 lie outside those runs, at 133 and 134.
Key ext(std::uint8_t code) {
    return Key::extended(code);
}
const Key esc = console::escKey;
const Key enter = console::enterKey;

// Short name for the rows where the right Alt is AltGr and so does not count as Alt. With it,
// KMOD_RALT and Enter give Enter; without it, the same press is Alt+Enter and gives no key.
constexpr auto altGr = window::RightAlt::altGr;
// 0xE4 is 228, the code point of ä, which is why the same number stands in the protocol column as
// ESC [ 228 u. The code stays the same with Shift; only the text event changes to Ä.
constexpr SDL_Keycode keyA = 0xE4;  // the ä key's code on a Finnish layout

// The fields stand in the order of Row, with legacyAlias last and given only where the legacy
// bytes mean something else. A new row needs no other change, as the tests are made from this
// array, but its place matters: test names end in the row's index, so inserting a row renames
// those after it.
const Row rows[] = {
    // Characters.
    {"y", typed("y", none), {SDLK_y, KMOD_NONE, "y"}, "y", "\x1b[121u", {ch(U'y')}},
    {"Shift+y", typed("Y", shift), {SDLK_y, KMOD_LSHIFT, "Y"}, "Y", "\x1b[121;2u", {ch(U'Y')}},
    {"5", typed("5", none), {SDLK_5, KMOD_NONE, "5"}, "5", "\x1b[53u", {ch(U'5')}},
    {"Space", typed(" ", none), {SDLK_SPACE, KMOD_NONE, " "}, " ", "\x1b[32u", {ch(U' ')}},
    {"ä", typed("ä", none), {keyA, KMOD_NONE, "ä"}, "\xc3\xa4", "\x1b[228u", {ch(U'ä')}},
    // The protocol sends a shifted key as its text.
    {"Shift+ä", typed("Ä", shift), {keyA, KMOD_LSHIFT, "Ä"}, "\xc3\x84", "\xc3\x84", {ch(U'Ä')}},
    {"Shift+1", typed("!", shift), {SDLK_1, KMOD_LSHIFT, "!"}, "!", "!", {ch(U'!')}},
    // The right Alt: AltGr on a Finnish layout types its character, Alt on a US one.
    {"AltGr+2", typed("@", none), {SDLK_2, KMOD_RALT, "@", altGr}, "@", "@", {ch(U'@')}},
    {"AltGr+2 (KMOD_MODE)", typed("@", none), {SDLK_2, KMOD_MODE, "@"}, "@", "@", {ch(U'@')}},
    {"AltGr+Enter",
     typed("Enter", none),
     {SDLK_RETURN, KMOD_RALT, nullptr, altGr},
     "\r",
     "\x1b[13u",
     {enter}},
    {"right Alt+5",
     browsers("5", alt),
     {SDLK_5, KMOD_RALT, "5"},
     "\x1b"
     "5",
     "\x1b[53;3u",
     {ext(124)}},
    {"right Alt+x",
     browsers("x", alt),
     {SDLK_x, KMOD_RALT, "x"},
     "\x1bx",
     "\x1b[120;3u",
     {ext(45)}},
    {"right Alt+F1",
     browsers("F1", alt),
     {SDLK_F1, KMOD_RALT, nullptr},
     "\x1b[1;3P",
     "\x1b[1;3P",
     {ext(104)}},
    // The keypad: Num Lock chooses the digits, Shift turns that round for the key.
    {"keypad 7, Num Lock on",
     typed("7", none),
     {SDLK_KP_7, KMOD_NUM, "7"},
     "7",
     "\x1b[57406u",
     {ch(U'7')}},
    {"keypad 8, Num Lock off",
     typed("ArrowUp", none),
     {SDLK_KP_8, KMOD_NONE},
     "\x1b[A",
     "\x1b[57419u",
     {ext(72)}},
    {"keypad point, Num Lock off",
     typed("Delete", none),
     {SDLK_KP_PERIOD, KMOD_NONE},
     "\x1b[3~",
     "\x1b[57426u",
     {ext(83)}},
    {"keypad 1, Num Lock off",
     typed("End", none),
     {SDLK_KP_1, KMOD_NONE},
     "\x1b[F",
     "\x1b[57424u",
     {ext(79)}},
    {"Shift+keypad 1, Num Lock off",
     typed("1", shift),
     {SDLK_KP_1, KMOD_LSHIFT, "1"},
     "1",
     "\x1b[57400;2u",
     {ch(U'1')}},
    // xterm reports the keypad's End as End with the Shift that chose it: Shift+End, no key.
    {"Shift+keypad 1, Num Lock on",
     typed("End", none),
     {SDLK_KP_1, KMOD_NUM | KMOD_LSHIFT},
     "\x1b[1;2F",
     "\x1b[57424;130u",
     {ext(79)},
     std::vector<Key>{}},
    {"Ctrl+keypad 7, Num Lock off",
     browsers("Home", ctrl),
     {SDLK_KP_7, KMOD_LCTRL},
     "\x1b[1;5H",
     "\x1b[57423;5u",
     {ext(119)}},
    {"keypad minus",
     typed("-", none),
     {SDLK_KP_MINUS, KMOD_NUM, "-"},
     "-",
     "\x1b[57412;129u",
     {ch(U'-')}},
    {"keypad Enter",
     typed("Enter", none),
     {SDLK_KP_ENTER, KMOD_NONE},
     "\r",
     "\x1b[57414u",
     {enter}},
    // Enter, Esc, Backspace and Tab: Ctrl and Shift change nothing but Shift+Tab.
    {"Enter", typed("Enter", none), {SDLK_RETURN, KMOD_NONE}, "\r", "\x1b[13u", {enter}},
    {"Ctrl+Enter", browsers("Enter", ctrl), {SDLK_RETURN, KMOD_LCTRL}, "\r", "\x1b[13;5u", {enter}},
    {"Shift+Enter",
     browsers("Enter", shift),
     {SDLK_RETURN, KMOD_LSHIFT},
     "\r",
     "\x1b[13;2u",
     {enter}},
    {"Esc", typed("Escape", none), {SDLK_ESCAPE, KMOD_NONE}, "\x1b", "\x1b[27u", {esc}},
    {"Ctrl+Esc", browsers("Escape", ctrl), {SDLK_ESCAPE, KMOD_LCTRL}, "\x1b", "\x1b[27;5u", {esc}},
    {"Shift+Esc",
     browsers("Escape", shift),
     {SDLK_ESCAPE, KMOD_LSHIFT},
     "\x1b",
     "\x1b[27;2u",
     {esc}},
    {"Backspace",
     typed("Backspace", none),
     {SDLK_BACKSPACE, KMOD_NONE},
     "\x7f",
     "\x1b[127u",
     {ch(8)}},
    {"Ctrl+Backspace",
     browsers("Backspace", ctrl),
     {SDLK_BACKSPACE, KMOD_LCTRL},
     "\x08",
     "\x1b[127;5u",
     {ch(8)}},
    {"Tab", browsers("Tab", none), {SDLK_TAB, KMOD_NONE}, "\t", "\x1b[9u", {ch(9)}},
    {"Ctrl+Tab", browsers("Tab", ctrl), {SDLK_TAB, KMOD_LCTRL}, "\t", "\x1b[9;5u", {ch(9)}},
    {"Shift+Tab",
     browsers("Tab", shift),
     {SDLK_TAB, KMOD_LSHIFT},
     "\x1b[Z",
     "\x1b[9;2u",
     {ext(15)}},
    {"Ctrl+Shift+Tab",
     browsers("Tab", ctrl | shift),
     {SDLK_TAB, KMOD_LCTRL | KMOD_LSHIFT},
     "\x1b[Z",
     "\x1b[9;6u",
     {ext(15)}},
    {"Ctrl+PrtSc",
     browsers("PrintScreen", ctrl),
     {SDLK_PRINTSCREEN, KMOD_LCTRL},
     std::nullopt,
     "\x1b[57361;5u",
     {ext(114)}},
    {"PrtSc",
     typed("PrintScreen", none),
     {SDLK_PRINTSCREEN, KMOD_NONE},
     std::nullopt,
     "\x1b[57361u",
     {}},
    // Ctrl with a letter, Shift or not.
    {"Ctrl+a", browsers("a", ctrl), {SDLK_a, KMOD_LCTRL}, "\x01", "\x1b[97;5u", {ch(1)}},
    {"Ctrl+c", typed("c", ctrl), {SDLK_c, KMOD_RCTRL}, "\x03", "\x1b[99;133u", {ch(3)}},
    {"Ctrl+Shift+y",
     browsers("Y", ctrl | shift),
     {SDLK_y, KMOD_LCTRL | KMOD_LSHIFT},
     "\x19",
     "\x1b[121;6u",
     {ch(25)}},
    // Ctrl with the digits and punctuation, as xterm sends them.
    {"Ctrl+1", browsers("1", ctrl), {SDLK_1, KMOD_LCTRL, "1"}, "1", "\x1b[49;5u", {ch(U'1')}},
    {"Ctrl+0", browsers("0", ctrl), {SDLK_0, KMOD_LCTRL, "0"}, "0", "\x1b[48;5u", {ch(U'0')}},
    {"Ctrl+2",
     browsers("2", ctrl),
     {SDLK_2, KMOD_LCTRL, "2"},
     std::string(1, '\0'),
     "\x1b[50;5u",
     {ext(3)}},
    {"Ctrl+Space",
     browsers(" ", ctrl),
     {SDLK_SPACE, KMOD_LCTRL, " "},
     std::string(1, '\0'),
     "\x1b[32;5u",
     {ext(3)}},
    {"Ctrl+4", browsers("4", ctrl), {SDLK_4, KMOD_LCTRL, "4"}, "\x1c", "\x1b[52;5u", {ch(28)}},
    {"Ctrl+\\",
     browsers("\\", ctrl),
     {SDLK_BACKSLASH, KMOD_LCTRL, "\\"},
     "\x1c",
     "\x1b[92;5u",
     {ch(28)}},
    {"Ctrl+7", browsers("7", ctrl), {SDLK_7, KMOD_LCTRL, "7"}, "\x1f", "\x1b[55;5u", {ch(31)}},
    {"Ctrl+/", browsers("/", ctrl), {SDLK_SLASH, KMOD_LCTRL, "/"}, "\x1f", "\x1b[47;5u", {ch(31)}},
    {"Ctrl+-", browsers("-", ctrl), {SDLK_MINUS, KMOD_LCTRL, "-"}, "-", "\x1b[45;5u", {ch(U'-')}},
    {"Ctrl+ä", browsers("ä", ctrl), {keyA, KMOD_LCTRL, "ä"}, "\xc3\xa4", "\x1b[228;5u", {ch(U'ä')}},
    // A legacy terminal sends Esc's and Backspace's bytes for these.
    {"Ctrl+3",
     browsers("3", ctrl),
     {SDLK_3, KMOD_LCTRL, "3"},
     "\x1b",
     "\x1b[51;5u",
     {},
     std::vector{esc}},
    {"Ctrl+[",
     browsers("[", ctrl),
     {SDLK_LEFTBRACKET, KMOD_LCTRL, "["},
     "\x1b",
     "\x1b[91;5u",
     {},
     std::vector{esc}},
    {"Ctrl+8",
     browsers("8", ctrl),
     {SDLK_8, KMOD_LCTRL, "8"},
     "\x7f",
     "\x1b[56;5u",
     {},
     std::vector{ch(8)}},
    // What Ctrl+Shift types with other keys depends on the layout; xterm sends that.
    {"Ctrl+Shift+1",
     browsers("!", ctrl | shift),
     {SDLK_1, KMOD_LCTRL | KMOD_LSHIFT, "!"},
     "!",
     "\x1b[49;6u",
     {},
     std::vector{ch(U'!')}},
    {"Ctrl+Shift+2",
     browsers("@", ctrl | shift),
     {SDLK_2, KMOD_LCTRL | KMOD_LSHIFT, "@"},
     std::string(1, '\0'),
     "\x1b[50;6u",
     {},
     std::vector{ext(3)}},
    // Alt with a letter, a digit, minus or equals; Ctrl+Alt counts as Alt.
    {"Alt+x", browsers("x", alt), {SDLK_x, KMOD_LALT, "x"}, "\x1bx", "\x1b[120;3u", {ext(45)}},
    {"Alt+Shift+x",
     browsers("X", alt | shift),
     {SDLK_x, KMOD_LALT | KMOD_LSHIFT, "X"},
     "\x1bX",
     "\x1b[120;4u",
     {ext(45)}},
    {"Alt+1",
     browsers("1", alt),
     {SDLK_1, KMOD_LALT, "1"},
     "\x1b"
     "1",
     "\x1b[49;3u",
     {ext(120)}},
    {"Alt+0",
     browsers("0", alt),
     {SDLK_0, KMOD_LALT, "0"},
     "\x1b"
     "0",
     "\x1b[48;131u",
     {ext(129)}},
    {"Alt+-", browsers("-", alt), {SDLK_MINUS, KMOD_LALT, "-"}, "\x1b-", "\x1b[45;3u", {ext(130)}},
    {"Alt+=", browsers("=", alt), {SDLK_EQUALS, KMOD_LALT, "="}, "\x1b=", "\x1b[61;3u", {ext(131)}},
    {"Ctrl+Alt+a",
     browsers("a", ctrl | alt),
     {SDLK_a, KMOD_LCTRL | KMOD_LALT},
     "\x1b\x01",
     "\x1b[97;7u",
     {ext(30)}},
    {"Ctrl+Alt+1",
     browsers("1", ctrl | alt),
     {SDLK_1, KMOD_LCTRL | KMOD_LALT, "1"},
     "\x1b"
     "1",
     "\x1b[49;7u",
     {ext(120)}},
    {"Ctrl+Alt+2",
     browsers("2", ctrl | alt),
     {SDLK_2, KMOD_LCTRL | KMOD_LALT},
     std::string("\x1b\0", 2),
     "\x1b[50;7u",
     {ext(121)}},
    // Tab's byte, which is Ctrl+I's too.
    {"Ctrl+Alt+i",
     browsers("i", ctrl | alt),
     {SDLK_i, KMOD_LCTRL | KMOD_LALT},
     "\x1b\t",
     "\x1b[105;7u",
     {ext(23)},
     std::vector<Key>{}},
    {"Alt+Shift+1",
     browsers("!", alt | shift),
     {SDLK_1, KMOD_LALT | KMOD_LSHIFT, "!"},
     "\x1b!",
     "\x1b[49;4u",
     {}},
    {"Alt+[", browsers("[", alt), {SDLK_LEFTBRACKET, KMOD_LALT, "["}, "\x1b[", "\x1b[91;3u", {}},
    {"Alt+ä", browsers("ä", alt), {keyA, KMOD_LALT, "ä"}, "\x1b\xc3\xa4", "\x1b[228;3u", {}},
    {"Alt+Tab", browsers("Tab", alt), {SDLK_TAB, KMOD_LALT}, "\x1b\t", "\x1b[9;3u", {}},
    {"Alt+Backspace",
     browsers("Backspace", alt),
     {SDLK_BACKSPACE, KMOD_LALT},
     "\x1b\x7f",
     "\x1b[127;3u",
     {}},
    {"Alt+Enter", browsers("Enter", alt), {SDLK_RETURN, KMOD_LALT}, "\x1b\r", "\x1b[13;3u", {}},
    {"right Alt+Enter",
     browsers("Enter", alt),
     {SDLK_RETURN, KMOD_RALT},
     "\x1b\r",
     "\x1b[13;3u",
     {}},
    // xterm sends ESC twice, which is Esc twice.
    {"Alt+Esc",
     browsers("Escape", alt),
     {SDLK_ESCAPE, KMOD_LALT},
     "\x1b\x1b",
     "\x1b[27;3u",
     {},
     std::vector{esc, esc}},
    // Cursor, editing and function keys.
    {"Up", typed("ArrowUp", none), {SDLK_UP, KMOD_NONE}, "\x1b[A", "\x1b[A", {ext(72)}},
    {"Down", typed("ArrowDown", none), {SDLK_DOWN, KMOD_NONE}, "\x1bOB", "\x1b[1;129B", {ext(80)}},
    {"Right", typed("ArrowRight", none), {SDLK_RIGHT, KMOD_NONE}, "\x1b[C", "\x1b[C", {ext(77)}},
    {"Left", typed("ArrowLeft", none), {SDLK_LEFT, KMOD_NONE}, "\x1b[D", "\x1b[D", {ext(75)}},
    {"Home", typed("Home", none), {SDLK_HOME, KMOD_NONE}, "\x1b[H", "\x1b[H", {ext(71)}},
    {"End", typed("End", none), {SDLK_END, KMOD_NONE}, "\x1b[F", "\x1b[F", {ext(79)}},
    {"PgUp", typed("PageUp", none), {SDLK_PAGEUP, KMOD_NONE}, "\x1b[5~", "\x1b[5~", {ext(73)}},
    {"PgDn", typed("PageDown", none), {SDLK_PAGEDOWN, KMOD_NONE}, "\x1b[6~", "\x1b[6~", {ext(81)}},
    {"Ins", typed("Insert", none), {SDLK_INSERT, KMOD_NONE}, "\x1b[2~", "\x1b[2~", {ext(82)}},
    {"Del", typed("Delete", none), {SDLK_DELETE, KMOD_NONE}, "\x1b[3~", "\x1b[3;129~", {ext(83)}},
    {"Ctrl+Left",
     browsers("ArrowLeft", ctrl),
     {SDLK_LEFT, KMOD_LCTRL},
     "\x1b[1;5D",
     "\x1b[1;5D",
     {ext(115)}},
    {"Ctrl+Right",
     browsers("ArrowRight", ctrl),
     {SDLK_RIGHT, KMOD_LCTRL},
     "\x1b[1;5C",
     "\x1b[1;133C",
     {ext(116)}},
    {"Ctrl+Home",
     browsers("Home", ctrl),
     {SDLK_HOME, KMOD_LCTRL},
     "\x1b[1;5H",
     "\x1b[1;5H",
     {ext(119)}},
    {"Ctrl+End",
     browsers("End", ctrl),
     {SDLK_END, KMOD_LCTRL},
     "\x1b[1;5F",
     "\x1b[1;5F",
     {ext(117)}},
    {"Ctrl+PgUp",
     browsers("PageUp", ctrl),
     {SDLK_PAGEUP, KMOD_LCTRL},
     "\x1b[5;5~",
     "\x1b[5;5~",
     {ext(132)}},
    {"Ctrl+PgDn",
     browsers("PageDown", ctrl),
     {SDLK_PAGEDOWN, KMOD_LCTRL},
     "\x1b[6;5~",
     "\x1b[6;5~",
     {ext(118)}},
    {"F1", browsers("F1", none), {SDLK_F1, KMOD_NONE}, "\x1bOP", "\x1b[P", {ext(59)}},
    {"F4", typed("F4", none), {SDLK_F4, KMOD_NONE}, "\x1bOS", "\x1b[S", {ext(62)}},
    {"F5", browsers("F5", none), {SDLK_F5, KMOD_NONE}, "\x1b[15~", "\x1b[15~", {ext(63)}},
    {"F10", browsers("F10", none), {SDLK_F10, KMOD_NONE}, "\x1b[21~", "\x1b[21~", {ext(68)}},
    {"F11", browsers("F11", none), {SDLK_F11, KMOD_NONE}, "\x1b[23~", "\x1b[23~", {ext(133)}},
    {"F12", browsers("F12", none), {SDLK_F12, KMOD_NONE}, "\x1b[24~", "\x1b[24~", {ext(134)}},
    {"Shift+F1",
     browsers("F1", shift),
     {SDLK_F1, KMOD_LSHIFT},
     "\x1b[1;2P",
     "\x1b[1;2P",
     {ext(84)}},
    {"Shift+F11",
     browsers("F11", shift),
     {SDLK_F11, KMOD_RSHIFT},
     "\x1b[23;2~",
     "\x1b[23;2~",
     {ext(135)}},
    {"Ctrl+F2", browsers("F2", ctrl), {SDLK_F2, KMOD_LCTRL}, "\x1b[1;5Q", "\x1b[1;5Q", {ext(95)}},
    {"Ctrl+F12",
     browsers("F12", ctrl),
     {SDLK_F12, KMOD_LCTRL},
     "\x1b[24;5~",
     "\x1b[24;5~",
     {ext(138)}},
    {"Alt+F3", browsers("F3", alt), {SDLK_F3, KMOD_LALT}, "\x1b[1;3R", "\x1b[1;3R", {ext(106)}},
    {"Alt+F9", browsers("F9", alt), {SDLK_F9, KMOD_LALT}, "\x1b[20;3~", "\x1b[20;3~", {ext(112)}},
    {"Ctrl+Shift+F5",
     browsers("F5", ctrl | shift),
     {SDLK_F5, KMOD_LCTRL | KMOD_LSHIFT},
     "\x1b[15;6~",
     "\x1b[15;6~",
     {ext(98)}},
    {"Ctrl+Alt+F6",
     browsers("F6", ctrl | alt),
     {SDLK_F6, KMOD_LALT | KMOD_LCTRL},
     "\x1b[17;7~",
     "\x1b[17;7~",
     {ext(109)}},
    {"Shift+Up", typed("ArrowUp", shift), {SDLK_UP, KMOD_LSHIFT}, "\x1b[1;2A", "\x1b[1;2A", {}},
    {"Ctrl+Up", browsers("ArrowUp", ctrl), {SDLK_UP, KMOD_LCTRL}, "\x1b[1;5A", "\x1b[1;5A", {}},
    {"Alt+Ins", browsers("Insert", alt), {SDLK_INSERT, KMOD_LALT}, "\x1b[2;3~", "\x1b[2;3~", {}},
    {"Shift+Del", typed("Delete", shift), {SDLK_DELETE, KMOD_LSHIFT}, "\x1b[3;2~", "\x1b[3;2~", {}},
};

// Plays one press as SDL delivers it, the key down and then its text, and gathers what both events
// yield. Since the result is compared as a whole, a press with text must not be counted twice: "y"
// has to come out once from the two events.
std::vector<Key> windowKeys(const Press& press) {
    // A new translator for each press, so nothing carries over between rows, but the same one for
    // both events, so that the key down can affect how the text is taken.
    window::WindowKeys keys;
    // Set before the key down is translated, so that the choice is in force for it.
    keys.setRightAlt(press.rightAlt);
    std::vector<Key> out;
    SDL_Event down{};
    // SDL_Event is a union, and type tells the reader which member is in use: key here, text for
    // the second event.
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = press.sym;
    down.key.keysym.mod = press.mod;
    keys.translate(down, out);
    if (press.text != nullptr) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        // SDL's text event holds an array, so the text is copied in. strncpy fills the rest of the
        // array with zeros, and the table's texts are only a byte or two long, so the end mark is
        // there.
        std::strncpy(text.text.text, press.text, sizeof text.text.text - 1);
        keys.translate(text, out);
    }
    return out;
}

// Used for both the legacy bytes and the protocol's: one decoder class must read either form
// without being told which it gets. A new decoder for each call keeps a half-read sequence from
// leaking into the next.
std::vector<Key> terminalKeys(const std::string& bytes) {
    terminal::KeyDecoder decoder;
    std::vector<Key> out;
    decoder.feed(bytes, 1s, out);
    // A lone ESC byte may be the Esc key or the start of a sequence such as ESC [ A, so the bytes
    // alone cannot settle it. This call, with no more input, lets the decoder decide; rows such as
    // Esc and Alt+[, whose bytes stop there, depend on it. Keys from both calls land in out.
    decoder.idle(1s, out);
    return out;
}

// The page gives at most one key for a press; it is put into a list so that it compares with the
// other columns.
std::vector<Key> pageKeys(const PagePress& press) {
    const auto key = web::keyOf(press.event);
    return key ? std::vector{*key} : std::vector<Key>{};
}

// Turns a key list into text, so that a failed check shows readable keys. The descriptions are
// joined without a separator, so Alt+Esc's two Esc keys show as the same text twice. An empty list
// gets its own wording, which keeps the message clear when nothing was expected or nothing came.
std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys) text += key.describe();
    return text.empty() ? "(no key)" : text;
}

// The fixture holds only its row; each row runs as a test of its own.
class SameKeyEverywhere : public ::testing::TestWithParam<Row> {};

// The checks are EXPECT, not ASSERT, so a failure in one column still lets the others report,
// which shows whether a single input form or the shared expectation is off.
TEST_P(SameKeyEverywhere, PageWindowLegacyTerminalAndProtocol) {
    const Row& row = GetParam();
    // For a press that is the browser's, the expectation is an empty list whatever keys says, so
    // this also fails if the page takes a key it should leave.
    EXPECT_EQ(describe(pageKeys(row.page)),
              describe(row.page.browsers ? std::vector<Key>{} : row.keys))
        << "page";
    EXPECT_EQ(describe(windowKeys(row.press)), describe(row.keys)) << "window";
    EXPECT_EQ(describe(terminalKeys(row.protocol)), describe(row.keys)) << "protocol";
    // Guards the dereference below as well as skipping presses that a legacy terminal does not
    // send.
    if (row.legacy) {
        // An alias replaces keys only if it is set, and an empty list counts as set. So Ctrl+3
        // expects Esc here although keys is empty, while Ctrl+Alt+i expects no key here although
        // the others give ext(23).
        EXPECT_EQ(describe(terminalKeys(*row.legacy)), describe(row.legacyAlias.value_or(row.keys)))
            << "legacy terminal";
    }
}

// GoogleTest accepts only letters, digits and underscores in parameter names and needs each to be
// unique, so the row's name is reduced to those and numbered. "Shift+ä", at index 5, becomes
// "Shift_xx_5".
std::string testName(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) {
        // std::isalnum is undefined for negative values, which a plain char may hold for bytes
        // from 0x80 up; the comparison with 0x80 below needs the unsigned value too.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0) {
            name += c;
        } else if (c == '+') {
            name += "_";
        } else if (u >= 0x80) {
            // This runs per byte, not per letter: ä is two bytes in UTF-8 and gives "xx". Other
            // ASCII signs and spaces are dropped.
            name += 'x';
        }
    }
    // The index keeps names apart once signs are gone: "Ctrl+/", "Ctrl+-" and "Ctrl+[" are all
    // reduced to "Ctrl_".
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(KeyMapping, SameKeyEverywhere, ::testing::ValuesIn(rows), testName);

}  // namespace
