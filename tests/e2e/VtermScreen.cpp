// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tests/e2e/VtermScreen.h"

#include <vterm.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "console/Palette.h"
#include "console/Utf8.h"

namespace e2e {

namespace {

// Runs terminal output through libvterm and reads the resulting grid back in the game's terms:
// positions from 1, UTF-8 text and the game's colour numbers. feed() passes whole characters on
// and holds a cut-off tail in unfinished_ for the next call, while reset() drops it. cell() is
// where the grid is read and converted; cellsText(), rowText() and dump() each build on the one
// before. Cursor visibility takes another way, through a libvterm callback that writes straight
// into cursorVisible_.
int gameColour(const VTermScreen* screen, VTermColor colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return defaultColour;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        const int index = colour.indexed.idx;
        // The ANSI index back to the game's number.
        for (std::size_t n = 0; n < console::ansiIndex.size(); ++n) {
            if (console::ansiIndex[n] == index) return static_cast<int>(n);
        }
        return otherColour;
    }
    // The colour came by value, so the conversion changes this copy and not the caller's cell.
    if (!VTERM_COLOR_IS_RGB(&colour)) vterm_screen_convert_color_to_rgb(screen, &colour);
    const console::Rgb rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
    const auto found = std::find(console::cgaPalette.begin(), console::cgaPalette.end(), rgb);
    return found == console::cgaPalette.end()
               ? otherColour
               : static_cast<int>(found - console::cgaPalette.begin());
}

// `user` is the address of cursorVisible_, handed over in the constructor, so the object must stay
// where it is while vt_ lives.
int onSetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(user) = value->boolean != 0;
    return 1;
}

VTermScreenCallbacks callbacks() {
    VTermScreenCallbacks cb{};
    cb.settermprop = onSetTermProp;
    return cb;
}

// libvterm keeps the pointer and not a copy, so the table has to outlive the screens that use it.
const VTermScreenCallbacks screenCallbacks = callbacks();

// Answers to queries would go back to the program; nothing here asks, so they are dropped.
void dropOutput(const char* /*bytes*/, size_t /*length*/, void* /*user*/) {}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, dropOutput, nullptr);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &screenCallbacks, &cursorVisible_);
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() {
    // The screen belongs to the VTerm and goes with it, so screen_ needs no release of its own.
    vterm_free(vt_);
}

void VtermScreen::feed(std::string_view bytes) {
    // libvterm takes a character split between two writes as two bad ones, so an unfinished
    // character waits for the rest of its bytes.
    std::string joined = std::exchange(unfinished_, {});
    joined += bytes;
    std::size_t complete = joined.size();
    // Three bytes back is far enough, as a UTF-8 character has at most four. With "A" E2 82 at the
    // end, 82 is skipped, E2 needs 3 bytes but has 2, so `complete` is 1 and two bytes wait.
    for (std::size_t back = 1; back <= 3 && back <= joined.size(); ++back) {
        const auto byte = static_cast<unsigned char>(joined[joined.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (needed > back) complete = joined.size() - back;
        break;
    }
    unfinished_ = joined.substr(complete);
    if (complete > 0) vterm_input_write(vt_, joined.data(), complete);
    vterm_screen_flush_damage(screen_);
}

void VtermScreen::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
    vterm_screen_flush_damage(screen_);
}

void VtermScreen::reset() {
    unfinished_.clear();
    vterm_screen_reset(screen_, 1);
    cursorVisible_ = true;
}

ScreenCell VtermScreen::cell(int row, int column) const {
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
    ScreenCell out;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
        console::utf8Append(out.text, raw.chars[i]);
    }
    if (out.text.empty()) out.text.push_back(' ');
    // A cell may hold a base character with combining marks: `text` gets them all, `ch` just the
    // first.
    if (raw.chars[0] != 0) out.ch = raw.chars[0];
    out.foreground = gameColour(screen_, raw.fg, true);
    out.background = gameColour(screen_, raw.bg, false);
    out.blinkAttribute = raw.attrs.blink != 0;
    return out;
}

std::string VtermScreen::cellsText(int row, int column, int length) const {
    std::string text;
    // Stops at the right edge: column 78 with length 10 on 80 columns gives three cells.
    for (int c = column; c < column + length && c <= columns_; ++c) text += cell(row, c).text;
    return text;
}

std::string VtermScreen::rowText(int row) const {
    std::string text = cellsText(row, 1, columns_);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::pair<int, int> VtermScreen::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
}

std::string VtermScreen::dump() const {
    std::string all;
    for (int r = 1; r <= rows_; ++r) {
        all += '|';
        all += rowText(r);
        all += '\n';
    }
    return all;
}

}  // namespace e2e
