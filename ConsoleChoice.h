#pragma once

#include <functional>
#include <string_view>

namespace console {

// Which realisation of the console a run gets, decided from its standard streams alone.
enum class Realisation {
    terminal,  // the terminal, or keys from a file or pipe with any output
    window,    // a window of the program's own
    noScreen,  // a keyboard on a terminal but nowhere to show the game: refuse
};

enum class OutputKind { terminal, other };
enum class InputKind { terminal, pipeOrFile, other };

OutputKind outputKindOf(int fd);
InputKind inputKindOf(int fd);

// Standard output a terminal: the terminal. Otherwise the window, when input is not a pipe or
// a file (a desktop launcher gives no terminal at all) and `windowOpens` manages to open one.
// Otherwise keys from a file or pipe play as before, and a keyboard on a terminal is refused:
// raw mode with nothing to see would leave the player typing blind.
Realisation chooseRealisation(OutputKind output, InputKind input,
                              const std::function<bool()>& windowOpens);

// Said on standard error, with status 2, when the choice is noScreen.
inline constexpr std::string_view noScreenText =
    "korvalantis: the game needs its standard output on a terminal, or a desktop.";
inline constexpr int noScreenStatus = 2;

}  // namespace console
