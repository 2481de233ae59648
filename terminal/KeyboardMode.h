// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

// The progressive keyboard protocol's requests. In its "disambiguate" mode a terminal sends Esc
// and every modified key as a sequence of its own, so a lone Esc needs no timeout.
namespace terminal::keyboardMode {

// Asks for the current mode, then for the device attributes, which every terminal answers: a
// terminal that answers the second and not the first has no such mode.
inline constexpr char query[] = "\x1b[?u\x1b[c";
// Pushes "disambiguate escape codes" onto the terminal's stack of modes.
inline constexpr char push[] = "\x1b[>1u";
// Pops it again, leaving whatever mode was in force before.
inline constexpr char pop[] = "\x1b[<u";

}  // namespace terminal::keyboardMode
