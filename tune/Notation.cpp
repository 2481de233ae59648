// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/Notation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "tune/Durations.h"
#include "tune/Pitch.h"

namespace tune {

// Turns notation text into sound and gap entries in one left-to-right pass. Cursor hands out
// upper-cased characters and numbers with blanks removed; Reader takes one command at a time, and
// either changes its own copy of the settings or appends entries computed from them. A settings
// command therefore affects the notes and rests after it, not those before. A malformed command
// throws where it is found and the half-built Reading dies with the Reader, so the caller gets a
// complete result or a NotationError.
NotationError::NotationError(std::size_t position, const std::string& reason)
    : std::invalid_argument("notation: " + reason + " at " + std::to_string(position)),
      position_(position) {}

namespace {

// Counts digits, not size, so leading zeros use it up: L00004 is refused at its fifth digit. It
// also caps a value at 9999, far from int overflow.
constexpr int maxDigits = 4;

// Semitone of each letter A..G above C.
constexpr std::array<int, 7> letterSemitone = {9, 11, 0, 2, 4, 5, 7};

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks the text with spaces and tabs skipped wherever they stand, numbers included.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) { skipBlanks(); }

    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] std::size_t position() const { return pos_; }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : upper(text_[pos_]); }
    // Leaves pos_ on a non-blank character or at the end, which peek() and position() rely on.
    // Check that something stands here first, since it advances even at the end.
    char take() {
        const char c = peek();
        ++pos_;
        skipBlanks();
        return c;
    }

    // A number if one stands here.
    std::optional<int> number() {
        if (!isDigit(peek())) return std::nullopt;
        int value = 0;
        for (int digits = 0; isDigit(peek()); ++digits) {
            if (digits == maxDigits) throw NotationError(pos_, "number of more than four digits");
            value = value * 10 + (take() - '0');
        }
        return value;
    }

    // A number that must stand here, within [low, high].
    int numberIn(int low, int high, const char* what) {
        // Taken before number() moves the cursor, so P65 is reported at 1, where its number
        // begins.
        const std::size_t at = pos_;
        const std::optional<int> value = number();
        if (!value) throw NotationError(at, std::string("missing ") + what);
        if (*value < low || *value > high)
            throw NotationError(at, std::string(what) + " out of range");
        return *value;
    }

    int dots() {
        int count = 0;
        while (peek() == '.') {
            take();
            ++count;
        }
        return count;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::uint16_t entryTicks(int units) {
    // The longest entry, a whole length at tempo 32 with its dots run out, is 5993 units or 8989
    // ticks, so the cast loses nothing.
    return static_cast<std::uint16_t>(ticksOf(units));
}

// Uses the starting settings unchecked, so they must already lie in the ranges the commands
// enforce: unitsOf divides by tempo times length, and noteHertz shifts by 6 minus the octave.
class Reader {
  public:
    Reader(std::string_view text, PlayerSettings settings) : cursor_(text) {
        reading_.settings = settings;
    }

    // Callable on an rvalue alone because it moves the entries out and leaves the Reader spent.
    Reading run() && {
        while (!cursor_.atEnd()) command();
        return std::move(reading_);
    }

  private:
    void command() {
        const std::size_t at = cursor_.position();
        const char c = cursor_.take();
        PlayerSettings& s = reading_.settings;
        switch (c) {
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G':
                note(c);
                return;
            case 'P': {
                const int length = cursor_.numberIn(1, 64, "rest length");
                const int units = unitsOf(s.tempo, length, cursor_.dots());
                reading_.entries.push_back({EntryKind::sound, entryTicks(units), 0});
                return;
            }
            case 'L':
                s.length = cursor_.numberIn(1, 64, "length");
                return;
            case 'T':
                s.tempo = cursor_.numberIn(32, 255, "tempo");
                return;
            case 'O':
                s.octave = cursor_.numberIn(0, 6, "octave");
                return;
            case '>':
                if (s.octave < 6) ++s.octave;
                return;
            case '<':
                if (s.octave > 0) --s.octave;
                return;
            case 'M':
                articulation(cursor_.position());
                return;
            default:
                throw NotationError(at, "unknown command");
        }
    }

    void articulation(std::size_t at) {
        switch (cursor_.peek()) {
            case 'N':
                reading_.settings.articulation = Articulation::normal;
                break;
            case 'L':
                reading_.settings.articulation = Articulation::legato;
                break;
            case 'S':
                reading_.settings.articulation = Articulation::staccato;
                break;
            default:
                throw NotationError(at, "articulation must be MN, ML or MS");
        }
        cursor_.take();
    }

    void note(char letter) {
        // With the refusals below, the semitone stays within 0 to 11, the range of noteHertz's
        // table: B+ would give 12 and C- would give -1.
        int semitone = letterSemitone.at(static_cast<unsigned>(letter - 'A'));
        const std::size_t accidentalAt = cursor_.position();
        const char accidental = cursor_.peek();
        if (accidental == '+' || accidental == '#') {
            // A sharp may not step across the E-F or B-C boundary.
            if (letter == 'B' || letter == 'E') throw NotationError(accidentalAt, "no such sharp");
            cursor_.take();
            ++semitone;
        } else if (accidental == '-') {
            if (letter == 'C' || letter == 'F') throw NotationError(accidentalAt, "no such flat");
            cursor_.take();
            --semitone;
        }
        const PlayerSettings& s = reading_.settings;
        const std::optional<int> ownLength = lengthAfterNote();
        // The length is read in its own statement above because the dots follow it in the text and
        // the order in which arguments are evaluated is unspecified. It leaves s.length alone, so
        // the next bare note falls back to the L value.
        const int units = unitsOf(s.tempo, ownLength.value_or(s.length), cursor_.dots());
        const NoteSplit split = splitNote(units, s.articulation);
        reading_.entries.push_back(
            {EntryKind::sound, entryTicks(split.sounding), noteHertz(s.octave, semitone)});
        // At 5 units, normal articulation sounds 4 and leaves 5 / 8 = 0 for the gap; skipping that
        // entry keeps the promise of at least one tick each.
        if (split.gap > 0) reading_.entries.push_back({EntryKind::gap, entryTicks(split.gap), 0});
    }

    std::optional<int> lengthAfterNote() {
        const std::size_t at = cursor_.position();
        const std::optional<int> value = cursor_.number();
        if (value && (*value < 1 || *value > 64))
            throw NotationError(at, "note length out of range");
        return value;
    }

    Cursor cursor_;
    Reading reading_;
};

}  // namespace

Reading readNotation(std::string_view text, PlayerSettings settings) {
    return Reader(text, settings).run();
}

}  // namespace tune
