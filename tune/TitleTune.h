// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <string_view>

namespace tune {

// The chapter opening's tune: two strings played by two calls in a row, in D major at tempo 200,
// written as phrase groups. The first climbs a D major arpeggio to the top D, falls back in a
// syncopated line (the dotted B tied over the bar) and leans up onto the dominant, a dotted A.
// The second answers with a scale turn, a run up to the top D and a bounce, and closes on the
// tonic with three quarters down the triad (A, F+, D). The first ends in L4 so its dotted notes
// need no per-note length; the second ends with L8 and > so that the run goes on at tempo 200,
// eighth notes, octave 2.
inline constexpr std::string_view titleTuneFirst =
    "MNT200L8O1 DF+A>DC+<A P64 L4B.AGF+ P32 L8EF+GB L4A.P64";
inline constexpr std::string_view titleTuneSecond = "L8BAGF+EF+GAP32B>C+D<BAF+GAB L4AF+DP4L8>";

}  // namespace tune
