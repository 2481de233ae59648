// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// Arbitrary scripts of console operations (clears, colours, moves, prints of any characters,
// control characters and the block glyphs included, and waits) through the transcript writer:
// every line it gives is UTF-8 text a reader or a speech synthesiser can take (no control
// character, no escape, no block glyph, no space at either end or two together, no longer than
// the screen holds), an empty line only to begin a new screen, and a wait with nothing new gives
// nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/ConsoleWatcher.h"
#include "console/Screen.h"
#include "console/Utf8.h"
#include "tests/fuzz/FuzzChecks.h"
#include "transcript/Transcript.h"

namespace {

using fuzz::check;

// Characters to print: the game's own, the block glyphs, and what no text of it holds.
constexpr char32_t alphabet[] = {U'a',  U'Z',    U'5',    U' ',      U'.', U'ä',
                                 U'Ä',  U'ö',    U'█',    U'▄',      U'▀', U'\x1b',
                                 U'\t', U'\x7f', U'\x9b', U'\u00a0', U'€', U'🔍'};

bool textLine(const std::string& line) {
    const std::u32string text = console::utf8Decode(line);
    // A paragraph joins the rows it is wrapped over.
    if (console::utf8Length(line) != text.size() ||
        text.size() > std::size_t{console::screenRows} * console::screenColumns) {
        return false;
    }
    if (!text.empty() && (text.front() == U' ' || text.back() == U' ')) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t ch = text[i];
        if (ch < U' ' || (ch >= 0x7F && ch <= 0x9F) || ch == U'█' || ch == U'▄' || ch == U'▀') {
            return false;
        }
        if (ch == U' ' && i > 0 && text[i - 1] == U' ') return false;
    }
    return true;
}

void takeLines(transcript::Transcript& transcript, const console::Screen& screen, bool& said) {
    // A wait that goes on by itself: the story alone, no cue.
    const std::vector<std::string> lines =
        transcript.takePassage(screen, console::Wait::pause).story;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            check(i == 0 && said && lines.size() > 1);
        } else {
            check(textLine(lines[i]));
        }
    }
    if (!lines.empty()) said = true;
    // Nothing changed since: nothing to say.
    check(transcript.takePassage(screen, console::Wait::pause).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Choices choices(data, size);
    console::Screen screen;
    transcript::Transcript transcript;
    bool said = false;
    while (choices.more()) {
        const unsigned char op = choices.next();
        switch (op % 6) {
            case 0:
                screen.clear();
                break;
            case 1:
                screen.setForeground(choices.next() % 32);
                screen.setBackground(choices.next() % 16);
                break;
            case 2:
                screen.moveTo(1 + choices.next() % console::screenRows,
                              1 + choices.next() % console::screenColumns);
                break;
            case 3:
            case 4: {
                std::string text;
                for (int n = op >> 3U; n > 0 && choices.more(); --n) {
                    console::utf8Append(text, alphabet[choices.next() % std::size(alphabet)]);
                }
                screen.print(text,
                             (op & 4U) != 0 ? console::LineEnd::after : console::LineEnd::none);
                break;
            }
            default:
                takeLines(transcript, screen, said);
                break;
        }
        transcript.changed(screen);
        screen.takeDirtyRows();
    }
    takeLines(transcript, screen, said);
    return 0;
}
