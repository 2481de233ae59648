#include <unistd.h>

#include <cstdlib>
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

}  // namespace

int main() {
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
    } catch (const console::IllegalFunctionCall& error) {
        // A programming error must not look like success.
        terminal.finish();
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    } catch (...) {
        terminal.finish();
        throw;
    }
    terminal.finish();
    return EXIT_SUCCESS;
}
