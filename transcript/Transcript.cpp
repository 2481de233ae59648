// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "transcript/Transcript.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <algorithm>

#include "console/Utf8.h"
#include "transcript/TranscriptTexts.h"

namespace transcript {

namespace {

using console::Wait;

// The wipe's and the bars' cells; the chapter card's block letters are read through their words.
constexpr bool isBlockGlyph(char32_t ch) {
    return ch == U'█' || ch == U'▄' || ch == U'▀';
}

// Control characters are no text either: nothing on the way out may be an escape.
constexpr bool isText(char32_t ch) {
    return ch > U' ' && !(ch >= 0x7F && ch <= 0x9F) && !isBlockGlyph(ch);
}

// A word of nothing but these is an ornament (the header bar's asterisks), which a voice would
// only spell out.
constexpr bool isOrnament(std::u32string_view word) {
    return word.find_first_not_of(U'*') == std::u32string_view::npos;
}

// Where an ornament stood between two words, a pause.
constexpr std::string_view ornamentPause = ", ";

bool hasText(const std::u32string& row) {
    return row.find_first_not_of(U' ') != std::u32string::npos;
}

constexpr bool isLower(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') || ch == U'ä' || ch == U'ö' || ch == U'å';
}
constexpr bool isUpper(char32_t ch) {
    return (ch >= U'A' && ch <= U'Z') || ch == U'Ä' || ch == U'Ö' || ch == U'Å';
}

// Whether a row's text ends a sentence: its last mark, or a smiley.
bool endsSentence(std::u32string_view text) {
    if (text.empty()) return false;
    const char32_t last = text.back();
    if (last == U'.' || last == U'!' || last == U'?' || last == U';') return true;
    if (text.size() < 2) return false;
    const char32_t eyes = text[text.size() - 2];
    return (eyes == U':' || eyes == U'=' || eyes == U';') && (last == U')' || last == U'(');
}

// The row's words; a gap of blanks between words and pieces placed apart (the farewell's three)
// becomes one space, and an ornament a pause or, at either end, nothing.
std::string lineOf(std::u32string_view row) {
    std::string line;
    bool pause = false;
    std::size_t at = 0;
    while ((at = row.find_first_not_of(U' ', at)) != std::u32string_view::npos) {
        const std::size_t end = std::min(row.find(U' ', at), row.size());
        const std::u32string_view word = row.substr(at, end - at);
        at = end;
        if (isOrnament(word)) {
            pause = !line.empty();
            continue;
        }
        if (!line.empty()) line += pause ? ornamentPause : std::string_view(" ");
        pause = false;
        for (const char32_t ch : word) console::utf8Append(line, ch);
    }
    return line;
}

std::u32string_view trimmed(const std::u32string& row) {
    const std::size_t first = row.find_first_not_of(U' ');
    const std::size_t last = row.find_last_not_of(U' ');
    return std::u32string_view(row).substr(first, last - first + 1);
}

// A row goes on the paragraph of the row above it when it stands right below it, not to the
// right of it (a first line may be indented), and goes on its sentence (a small letter) or
// begins the next one after a full stop. Menu lines, a role over its name, a title over its
// passage, an indented new paragraph each stay a line of their own.
bool continues(const std::u32string& above, const std::u32string& row) {
    if (row.find_first_not_of(U' ') > above.find_first_not_of(U' ')) return false;
    const char32_t first = trimmed(row).front();
    return isLower(first) || (isUpper(first) && endsSentence(trimmed(above)));
}

}  // namespace

void Transcript::changed(const console::Screen& screen) {
    if (screen.wasCleared()) newScreen_ = true;
    const std::uint32_t dirty = screen.dirtyRows();
    const auto isDirty = [dirty](int row) {
        return (dirty & (1U << static_cast<unsigned>(row - 1))) != 0;
    };
    for (int row = 1; row <= console::screenRows; ++row) {
        if (!isDirty(row)) continue;
        bool text = false;
        for (int column = 1; column <= console::screenColumns && !text; ++column)
            text = isText(screen.cell(row, column).ch);
        rowsWithText_[static_cast<std::size_t>(row - 1)] = text;
        if (picture_ && row >= picture_->firstRow && row <= picture_->lastRow) picture_.reset();
    }
    if (rowsWithText_.none()) newScreen_ = true;
}

void Transcript::pictureOf(int firstRow, int lastRow, std::string_view words) {
    picture_ = Picture{firstRow, lastRow, console::utf8Decode(words)};
}

Transcript::Rows Transcript::read(const console::Screen& screen) const {
    Rows rows;
    for (int row = 1; row <= console::screenRows; ++row) {
        Row& text = rows[static_cast<std::size_t>(row - 1)];
        if (picture_ && row >= picture_->firstRow && row <= picture_->lastRow) {
            if (row == picture_->firstRow) text = picture_->words;
            continue;
        }
        text.assign(console::screenColumns, U' ');
        for (int column = 1; column <= console::screenColumns; ++column) {
            const char32_t ch = screen.cell(row, column).ch;
            if (isText(ch)) text[static_cast<std::size_t>(column - 1)] = ch;
        }
    }
    return rows;
}

std::vector<Transcript::Paragraph> Transcript::paragraphsOf(const Rows& rows) {
    std::vector<Paragraph> paragraphs;
    for (int row = 1; row <= console::screenRows; ++row) {
        const Row& text = rows[static_cast<std::size_t>(row - 1)];
        if (!hasText(text)) continue;
        std::string line = lineOf(text);
        if (line.empty()) continue;  // nothing but ornaments
        if (!paragraphs.empty() && paragraphs.back().lastRow == row - 1 &&
            continues(rows[static_cast<std::size_t>(row - 2)], text)) {
            paragraphs.back().lastRow = row;
            paragraphs.back().text += ' ' + line;
        } else {
            paragraphs.push_back({row, row, std::move(line)});
        }
    }
    return paragraphs;
}

std::string_view Transcript::cueFor(Wait wait) {
    const bool rolling = wait == Wait::rolling;
    const bool firstOfRoll = rolling && !rollingCued_;
    rollingCued_ = rolling;
    switch (wait) {
        case Wait::anyKey:
            return translate_(texts::anyKeyGoesOn);
        case Wait::rolling:
            return firstOfRoll ? translate_(texts::anyKeyGoesOn) : std::string_view();
        case Wait::choiceOrEsc:
            if (escCued_) return {};
            escCued_ = true;
            return translate_(texts::escLeaves);
        case Wait::choice:
            // Only the title menu and the intro question wait so: the game is over.
            escCued_ = false;
            return {};
        case Wait::pause:
            return {};
    }
    return {};
}

Passage Transcript::takePassage(const console::Screen& screen, Wait wait) {
    Rows now = read(screen);
    const auto changedSince = [this, &now](const Paragraph& paragraph) {
        for (int row = paragraph.firstRow; row <= paragraph.lastRow; ++row) {
            const auto at = static_cast<std::size_t>(row - 1);
            if (now[at] != atLastWait_[at]) return true;
        }
        return false;
    };
    Passage passage;
    bool followsChange = false;
    for (const Paragraph& paragraph : paragraphsOf(now)) {
        const bool changed = changedSince(paragraph);
        if (!changed && !(newScreen_ && followsChange)) continue;
        followsChange = true;
        if (passage.story.empty()) {
            passageFirstRow_ =
                newScreen_ ? paragraph.firstRow : std::min(passageFirstRow_, paragraph.firstRow);
        }
        passage.story.push_back(paragraph.text);
    }
    if (!passage.story.empty()) {
        // With a count: GCC 12 at -O3 takes the one-string insert for a null dereference.
        if (newScreen_ && anythingSaid_) passage.story.insert(passage.story.begin(), 1, {});
        anythingSaid_ = true;
    }
    passage.cue = cueFor(wait);
    atLastWait_ = std::move(now);
    lastWait_ = wait;
    newScreen_ = false;
    return passage;
}

Passage Transcript::again() const {
    Passage passage;
    for (const Paragraph& paragraph : paragraphsOf(atLastWait_))
        if (paragraph.firstRow >= passageFirstRow_) passage.story.push_back(paragraph.text);
    switch (lastWait_) {
        case Wait::anyKey:
        case Wait::rolling:
            passage.cue = translate_(texts::anyKeyGoesOn);
            break;
        case Wait::choiceOrEsc:
            passage.cue = translate_(texts::escLeaves);
            break;
        case Wait::choice:
        case Wait::pause:
            break;
    }
    return passage;
}

}  // namespace transcript
