// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "tune/Notation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tune {
namespace {

// Checks the notation reader by comparing whole entry lists, so that an extra or missing gap fails
// just as a wrong number does. Tables of texts cover lengths, articulation and pitch; the other
// tests cover spelling variants, settings carried from one text to the next, error positions and
// limits on the output. Texts that set nothing run on the default settings, where a quarter is 200
// units, or 300 ticks.
std::vector<SoundEntry> entriesOf(std::string_view text, PlayerSettings settings = {}) {
    return readNotation(text, settings).entries;
}

// Left at 0 hertz this is a rest, which the reader stores as a sound entry, not as a gap.
SoundEntry sound(int ticks, int hertz = 0) {
    return {EntryKind::sound, static_cast<std::uint16_t>(ticks), hertz};
}
SoundEntry gap(int ticks) {
    return {EntryKind::gap, static_cast<std::uint16_t>(ticks), 0};
}

struct RestCase {
    const char* text;
    int tempo;
    int ticks;
};

TEST(NotationLengths, GameRestsAtBothTempos) {
    // p60 at tempo 120 is 96000 / 7200 = 13 units, and 13 + 6 = 19 ticks. At tempo 200, p60 and
    // p55 both round down to 8 units, hence the same 12 ticks.
    const RestCase cases[] = {
        {"p60", 120, 19},
        {"p55", 120, 21},
        {"p1", 120, 1200},
        {"p60", 200, 12},
        {"p55", 200, 12},
        {"p1", 200, 720},
        {"P4", 120, 300},
        {"P4.", 200, 270},            // dotted quarter: 120 + 60 units
        {"P4..", 120, 525},           // 200 + 100 + 50 units
        {"P1...........", 32, 8989},  // the longest entry there is: dots run out
    };
    for (const RestCase& c : cases) {
        PlayerSettings settings;
        settings.tempo = c.tempo;
        EXPECT_EQ(entriesOf(c.text, settings), std::vector{sound(c.ticks)})
            << c.text << " at tempo " << c.tempo;
    }
}

struct NoteCase {
    const char* text;
    std::vector<SoundEntry> entries;
};

TEST(NotationLengths, ArticulationSplitsNotes) {
    // Sound and gap round separately, so their sum may fall short: L4 at tempo 200 is 120 units,
    // split into 105 and 15, which become 157 and 22 ticks rather than 180 together.
    const NoteCase cases[] = {
        {"T200 O2 L8 A", {sound(78, 440), gap(10)}},
        {"T200 O2 L4 A", {sound(157, 440), gap(22)}},
        {"T200 O2 L4 A.", {sound(235, 440), gap(33)}},
        {"T200 O2 A8", {sound(78, 440), gap(10)}},  // a length for this note alone
        {"T200 O2 MS A4", {sound(135, 440), gap(45)}},
        {"T200 O2 ML A4", {sound(180, 440)}},
        {"T255 L64 O2 A", {sound(6, 440)}},  // 5 units: a gap of 0 gives no entry
        {"T255 L64 O2 MS A", {sound(4, 440), gap(1)}},
    };
    for (const NoteCase& c : cases) EXPECT_EQ(entriesOf(c.text), c.entries) << c.text;
}

TEST(NotationPitch, OctavesAndAccidentals) {
    // ML keeps each note to one entry, with no gap to list. Lower octaves derive from octave six:
    // G+ in O1 is 6645 / 32 = 207.7, rounded to 208, the same as A-.
    const NoteCase cases[] = {
        {"ML O2 A", {sound(300, 440)}},
        {"ML A", {sound(300, 1760)}},  // octave 4 at start
        {"ML O1 C D E F G A B",
         {sound(300, 131), sound(300, 147), sound(300, 165), sound(300, 175), sound(300, 196),
          sound(300, 220), sound(300, 247)}},
        {"ML O1 A- G+ G#", {sound(300, 208), sound(300, 208), sound(300, 208)}},
        {"ML O1 C+ D- B-", {sound(300, 139), sound(300, 139), sound(300, 233)}},
        {"ML O6 C B", {sound(300, 4186), sound(300, 7902)}},
        {"ML O0 C", {sound(300, 65)}},
        {"ML O6 > C O0 < C", {sound(300, 4186), sound(300, 65)}},  // > and < stop at the ends
        {"ML O1 B > C+ < A", {sound(300, 247), sound(300, 277), sound(300, 220)}},
    };
    for (const NoteCase& c : cases) EXPECT_EQ(entriesOf(c.text), c.entries) << c.text;
}

TEST(NotationReading, CaseAndBlanksChangeNothing) {
    const std::string_view plain = "MNT200L8O1DEF+GA4.P64";
    for (const std::string_view variant :
         {"mn t200 l8 o1 d e f+ g a4. p64", "M N\tT 2 0 0 L8O1 D  E F +G A 4 . P6 4",
          "  MnT200l8o1DeF+gA4.p64  "}) {
        EXPECT_EQ(entriesOf(variant), entriesOf(plain)) << variant;
        // Equal entries do not prove equal settings, so these are compared too.
        EXPECT_EQ(readNotation(variant, {}).settings, readNotation(plain, {}).settings);
    }
    EXPECT_EQ(entriesOf("p60"), entriesOf("P60"));
    EXPECT_TRUE(entriesOf("").empty());
    EXPECT_TRUE(entriesOf(" \t ").empty());
}

TEST(NotationReading, SettingsCarryFromTheGivenOnes) {
    const Reading reading = readNotation("T200 L8 O1 MS > <<", {});
    // O1 sets the octave to 1, > raises it to 2 and << brings it down to 0.
    EXPECT_EQ(reading.settings, (PlayerSettings{200, 8, 0, Articulation::staccato}));
    EXPECT_TRUE(reading.entries.empty());
    // The next text starts from them.
    EXPECT_EQ(entriesOf("p1", reading.settings), std::vector{sound(720)});
}

struct BadCase {
    const char* text;
    std::size_t position;
};

TEST(NotationReading, MalformedTextNamesWhereItFailed) {
    // A value out of range is reported at its first digit, P65 at 1, but an overlong number at its
    // fifth, P12345 at 5. Dots close a note's length, so the 3 in A4 .. 3 is read as a new command
    // and refused at 6.
    const BadCase cases[] = {
        {"X", 0},    {"p60 Z", 4},  {"C-", 1},     {"F-", 1}, {"B+", 1},      {"E+", 1},
        {"B#", 1},   {"E #", 2},    {"P", 1},      {"P0", 1}, {"P65", 1},     {"L0", 1},
        {"L65", 1},  {"T31", 1},    {"T256", 1},   {"O7", 1}, {"O", 1},       {"A0", 1},
        {"A65", 1},  {"P12345", 5}, {"L00004", 5}, {"M", 1},  {"MX", 1},      {"A4.x", 3},
        {"P60;", 3}, {".", 0},      {"+", 0},      {"N", 0},  {"A4 .. 3", 6}, {"T-1", 1},
    };
    for (const BadCase& c : cases) {
        try {
            (void)readNotation(c.text, {});
            // Reached only when nothing was thrown; without it an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const NotationError& e) {
            EXPECT_EQ(e.position(), c.position) << c.text << ": " << e.what();
        }
    }
}

TEST(NotationReading, EveryEntryHasATickAndTheCountIsBounded) {
    // The extremes of every setting, each note and rest written every way.
    for (const char* text : {"T255 L64 MS C D E F G A B P64 ML A", "T32 L1 MN A.......... P1.",
                             "T255 O0 A64 MS B64. ML C64"}) {
        const std::string_view view = text;
        const Reading reading = readNotation(view, {});
        // A single letter can yield both a sound and a gap, hence two entries per character.
        EXPECT_LE(reading.entries.size(), 2 * view.size()) << text;
        for (const SoundEntry& e : reading.entries) EXPECT_GE(e.ticks, 1) << text;
    }
}

}  // namespace
}  // namespace tune
