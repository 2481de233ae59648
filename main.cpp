#include <cstdlib>

#include "console/Pacer.h"
#include "console/QueuedKeyboard.h"
#include "console/TextConsole.h"
#include "shell/GameDriver.h"
#include "tune/TunePlayer.h"
#include "tune/VirtualClock.h"

// Placeholder wiring until the terminal and the real clock land.
int main() {
    console::NullDisplay display;
    console::QueuedKeyboard keyboard;
    console::TextConsole textConsole(display, keyboard);
    tune::VirtualClock clock;
    tune::SilentVoice voice;
    tune::TunePlayer player(clock, voice);
    console::NoPacer pacer;
    shell::Services services{textConsole, player, pacer};
    shell::RunState run;
    try {
        shell::runGame(services, run);
    } catch (const console::InputEnded&) {
    }
    return EXIT_SUCCESS;
}
