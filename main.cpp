#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "console/ConsoleChoice.h"
#include "console/Palette.h"
#include "console/SleepPacer.h"
#include "console/Terminal.h"
#include "console/TerminalSignals.h"
#include "console/TextConsole.h"
#include "console/Window.h"
#include "shell/GameDriver.h"
#include "tune/AlsaVoice.h"
#include "tune/RealClock.h"
#include "tune/TunePlayer.h"

namespace {

std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

enum class Ending { played, failed };

// The game on one realisation of the console; `handBack` gives it back before the program ends.
template <class HandBack>
int play(console::Display& display, console::Keyboard& keyboard, HandBack handBack) {
    console::TextConsole textConsole(display, keyboard);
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
        handBack(Ending::failed);
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    } catch (...) {
        handBack(Ending::failed);
        throw;
    }
    handBack(Ending::played);
    return EXIT_SUCCESS;
}

}  // namespace

int main() {
    // Before any thread starts, so that only the console's own threads take these signals.
    console::blockTerminalSignals();
    std::unique_ptr<console::Window> window;
    switch (console::chooseRealisation(console::outputKindOf(STDOUT_FILENO),
                                       console::inputKindOf(STDIN_FILENO), [&window] {
                                           window = console::Window::open();
                                           return window != nullptr;
                                       })) {
        case console::Realisation::noScreen:
            std::cerr << console::noScreenText << '\n';
            return console::noScreenStatus;
        case console::Realisation::window:
            return play(*window, *window, [&window](Ending ending) {
                if (ending == Ending::played) window->finish();
            });
        case console::Realisation::terminal:
            break;
    }
    console::Terminal terminal({.input = STDIN_FILENO,
                                .output = STDOUT_FILENO,
                                .colours = console::colourModeFor(environment("COLORTERM"))});
    return play(terminal, terminal, [&terminal](Ending) { terminal.finish(); });
}
