// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include <optional>
#include <string_view>

namespace console {

// Which realisation of the console a run gets, decided from its standard streams and whether
// the environment names a graphical display.
enum class Realisation {
    terminal,    // the grid on a terminal
    window,      // a window of the program's own
    transcript,  // the story as plain lines on standard output, for a reader, a pipe or a log
    noScreen,    // a keyboard on a terminal but nowhere to show the game: refuse
};

enum class OutputKind {
    terminal,
    plainTerminal,  // a terminal without cursor addressing: TERM is "dumb"
    pipe,           // a pipe or a socket: someone reads it as it comes
    file,           // a regular file
    other,          // a device that is no terminal (/dev/null), or no descriptor at all
};
enum class InputKind { terminal, pipeOrFile, other };
// Whether DISPLAY or WAYLAND_DISPLAY names a display.
enum class Desktop { named, none };

// `term` is the TERM variable, if set.
OutputKind outputKindOf(int fd, std::optional<std::string_view> term);
InputKind inputKindOf(int fd);

// A terminal gets the grid, a plain one the transcript. A pipe with the keys on a terminal gets
// the transcript before any window: whoever pipes the output wants it read (or spoken). Keys
// from a file or a pipe get the transcript whatever the output. Otherwise the window, when a
// display is named (a desktop launcher gives no terminal at all, and standard input /dev/null):
// a window that then cannot open is an error, never a run into whatever the output is. With no
// display named, a keyboard on a terminal with the output in a file is refused, since nobody
// would see the story and the player would type blind; any other input gets the transcript.
Realisation chooseRealisation(OutputKind output, InputKind input, Desktop desktop);

}  // namespace console
