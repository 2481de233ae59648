// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "ConsoleChoice.h"
#include "ProgramTexts.h"
#include "console/ConsoleTexts.h"
#include "console/Palette.h"
#include "console/TextConsole.h"
#include "language/Languages.h"
#include "posix/Message.h"
#include "posix/MonotonicClock.h"
#include "posix/SignalWatch.h"
#include "posix/Signals.h"
#include "posix/SleepPacer.h"
#include "posix/SystemError.h"
#include "shell/GameDriver.h"
#include "terminal/Terminal.h"
#include "transcript/TranscriptConsole.h"
#include "tune/AlsaVoice.h"
#include "tune/RealClock.h"
#include "tune/TunePlayer.h"
#include "window/DisplayNames.h"
#include "window/WindowModule.h"

namespace {

std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

std::string variable(const char* name) {
    return std::string(environment(name).value_or(""));
}

// The language the locale asks for, read as gettext reads it.
language::Translation chosenTranslation() {
    return language::translationInto(language::chooseLanguage({
        .language = environment("LANGUAGE").value_or(""),
        .all = environment("LC_ALL").value_or(""),
        .messages = environment("LC_MESSAGES").value_or(""),
        .lang = environment("LANG").value_or(""),
    }));
}

// The game on one realisation of the console, followed by `watcher` if there is one; `handBack`
// is given the last screen and gives the realisation back when the game has ended. An error
// leaves through main's handler, after the realisation's destructor has handed it back.
template <class HandBack>
int play(console::Display& display, console::Keyboard& keyboard, HandBack handBack,
         console::ConsoleWatcher* watcher = nullptr) {
    console::TextConsole textConsole(display, keyboard);
    textConsole.watch(watcher);
    // The player stops the clock and silences the voice before either goes away.
    tune::RealClock clock;
    tune::AlsaVoice voice(clock.timeline());
    tune::TunePlayer player(clock, voice);
    posix::SleepPacer pacer;
    shell::Services services{textConsole, player, pacer, chosenTranslation()};
    shell::RunState run;
    try {
        shell::runGame(services, run);
    } catch (const console::InputEnded&) {
        // Input that is not a keyboard has run out: the game ends with the screen as drawn.
    }
    handBack(textConsole.screen());
    return EXIT_SUCCESS;
}

// The story as plain lines on standard output, written at every wait; the keys as the terminal
// takes them, raw from a terminal or byte by byte from a file or a pipe.
int playTranscript() {
    transcript::TranscriptConsole transcript(STDIN_FILENO, STDOUT_FILENO, chosenTranslation());
    return play(
        transcript.display(), transcript.keyboard(),
        [&transcript](const console::Screen& screen) { transcript.finish(screen); },
        &transcript.watcher());
}

int run(const console::Clock& clock) {
    const window::DisplayNames displays{variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
                                        variable("XDG_RUNTIME_DIR")};
    switch (console::chooseRealisation(
        console::outputKindOf(STDOUT_FILENO, environment("TERM")),
        console::inputKindOf(STDIN_FILENO),
        displays.any() ? console::Desktop::named : console::Desktop::none)) {
        case console::Realisation::noScreen:
            posix::say(posix::messageLine(program::texts::noScreen, program::texts::noScreenWhy));
            return program::texts::noScreenStatus;
        case console::Realisation::window: {
            const std::unique_ptr<window::WindowConsole> window =
                window::openWindow(displays, clock, chosenTranslation()(window::texts::tooSmall));
            return play(*window, *window, [&window](const console::Screen&) { window->finish(); });
        }
        case console::Realisation::transcript:
            return playTranscript();
        case console::Realisation::terminal:
            break;
    }
    terminal::Terminal terminal({.input = STDIN_FILENO,
                                 .output = STDOUT_FILENO,
                                 .colours = console::colourModeFor(environment("COLORTERM")),
                                 .tooSmallNotice = chosenTranslation()(console::texts::tooSmall)},
                                clock);
    return play(terminal, terminal, [&terminal](const console::Screen&) { terminal.finish(); });
}

// Every error that ends the game ends it one way, called from a catch: by then the console is
// handed back (whatever held it has gone), one message goes to standard error, the status is 1.
// Nothing watches the signals any more: the message waits for no standard error that is stuck.
int endWithError() {
    try {
        throw;
    } catch (const posix::SystemError& error) {
        posix::say(std::string(posix::speaker) + error.what() + '\n');
    } catch (const std::bad_alloc&) {
        posix::say(posix::messageLine(program::texts::stopped, program::texts::outOfMemory));
    } catch (const std::exception& error) {
        posix::say(posix::messageLine(program::texts::stopped, error.what()));
    } catch (...) {
        posix::say(posix::messageLine(program::texts::stopped, program::texts::unknownError));
    }
    return EXIT_FAILURE;
}

}  // namespace

int main() {
    int status = EXIT_FAILURE;
    try {
        // Before any thread starts, so that only the console's own threads take these signals.
        posix::blockTerminalSignals();
        const posix::MonotonicClock clock;
        status = run(clock);
    } catch (...) {
        status = endWithError();
    }
    // A signal that came while the game was ending ends it as it would have a moment earlier.
    posix::raisePendingEndingSignal();
    return status;
}
