#pragma once

#include <string_view>

namespace console {

// Which realisation of the console a run gets, decided from its standard streams and whether
// the environment names a graphical display.
enum class Realisation {
    terminal,  // the terminal, or keys from a file or pipe with any output
    window,    // a window of the program's own
    noScreen,  // a keyboard on a terminal but nowhere to show the game: refuse
};

enum class OutputKind { terminal, other };
enum class InputKind { terminal, pipeOrFile, other };
// Whether DISPLAY or WAYLAND_DISPLAY names a display.
enum class Desktop { named, none };

OutputKind outputKindOf(int fd);
InputKind inputKindOf(int fd);

// Standard output a terminal: the terminal. Keys from a file or pipe: the terminal too, with
// any output. Otherwise the window, when a display is named (a desktop launcher gives no
// terminal at all, and standard input /dev/null): a window that then cannot open is an error,
// never a silent run into whatever standard output is. With no display named, a keyboard on a
// terminal is refused (raw mode with nothing to see would leave the player typing blind) and
// any other input plays the terminal on the output.
Realisation chooseRealisation(OutputKind output, InputKind input, Desktop desktop);

// Said on standard error, with status 2, when the choice is noScreen.
inline constexpr std::string_view noScreenText =
    "korvalantis: the game needs its standard output on a terminal, or a desktop.";
inline constexpr int noScreenStatus = 2;

}  // namespace console
