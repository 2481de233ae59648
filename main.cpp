#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>

#include "console/Palette.h"
#include "console/SleepPacer.h"
#include "console/Terminal.h"
#include "console/TerminalSignals.h"
#include "console/TextConsole.h"
#include "shell/GameDriver.h"
#include "tune/AlsaVoice.h"
#include "tune/RealClock.h"
#include "tune/TunePlayer.h"

namespace {

std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

// Every error that ends the game ends it one way, called from a catch: by then the terminal is
// handed back (whatever held it has gone), one line goes to standard error, the status is 1.
int endWithError() {
    try {
        throw;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    } catch (...) {
        std::cerr << "Unknown error\n";
    }
    return EXIT_FAILURE;
}

}  // namespace

int main() try {
    // Before any thread starts, so that only the terminal's own thread takes these signals.
    console::blockTerminalSignals();
    console::Terminal terminal({.input = STDIN_FILENO,
                                .output = STDOUT_FILENO,
                                .colours = console::colourModeFor(environment("COLORTERM"))});
    console::TextConsole textConsole(terminal, terminal);
    // The player stops the clock and silences the voice before either goes away.
    tune::RealClock clock;
    tune::AlsaVoice voice(clock.timeline());
    tune::TunePlayer player(clock, voice);
    console::SleepPacer pacer;
    shell::Services services{textConsole, player, pacer};
    shell::RunState run;
    try {
        shell::runGame(services, run);
    } catch (const console::InputEnded&) {
        // Input that is not a keyboard has run out: the game ends with the screen as drawn.
    }
    terminal.finish();
    return EXIT_SUCCESS;
} catch (...) {
    return endWithError();
}
