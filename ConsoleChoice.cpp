// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "ConsoleChoice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string_view>

namespace console {

// Sorts the output and input descriptors into kinds separately, then turns the two kinds and the
// desktop into one realisation by a chain of tests where the first match decides. Both classifiers
// ask isatty before fstat, because a terminal is a character device and its file mode alone would
// make it "other".
OutputKind outputKindOf(int fd, std::optional<std::string_view> term) {
    // An unset TERM compares unequal to "dumb", so it counts as a full terminal.
    if (::isatty(fd) != 0) return term == "dumb" ? OutputKind::plainTerminal : OutputKind::terminal;
    struct stat status {};
    if (::fstat(fd, &status) != 0) return OutputKind::other;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return OutputKind::pipe;
    if (S_ISREG(status.st_mode)) return OutputKind::file;
    return OutputKind::other;
}

InputKind inputKindOf(int fd) {
    if (::isatty(fd) != 0) return InputKind::terminal;
    struct stat status {};
    if (::fstat(fd, &status) == 0 &&
        (S_ISFIFO(status.st_mode) || S_ISREG(status.st_mode) || S_ISSOCK(status.st_mode))) {
        return InputKind::pipeOrFile;
    }
    return InputKind::other;
}

Realisation chooseRealisation(OutputKind output, InputKind input, Desktop desktop) {
    if (output == OutputKind::terminal) return Realisation::terminal;
    if (output == OutputKind::plainTerminal) return Realisation::transcript;
    // Has to come before the desktop test: pipe, terminal and named would otherwise give a window.
    if (output == OutputKind::pipe && input == InputKind::terminal) return Realisation::transcript;
    if (input == InputKind::pipeOrFile) return Realisation::transcript;
    if (desktop == Desktop::named) return Realisation::window;
    if (input == InputKind::terminal) return Realisation::noScreen;
    return Realisation::transcript;
}

}  // namespace console
