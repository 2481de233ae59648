#include "packaging/icons/ChapterCardFrame.h"

#include <stdexcept>

#include "console/Key.h"
#include "console/Keyboard.h"
#include "shell/GameDriver.h"
#include "shell/RunState.h"
#include "tests/support/CountingDisplay.h"
#include "tests/support/HeadlessGame.h"

namespace icons {

// "n" skips the intro, "1" plays; with sounds off the card then waits for a key that is not
// there, and the screen is the card.
console::IndexedFrame paintedChapterCard() {
    testkit::HeadlessGame<testkit::CountingDisplay> game;
    game.keys.push(console::Key::character(U'n'));
    game.keys.push(console::Key::character(U'1'));
    shell::RunState run;
    try {
        shell::runGame(game.services, run);
    } catch (const console::InputEnded&) {
        console::IndexedFrame frame;
        console::paintScreen(frame, game.console.screen(), console::BlinkPhase::shown);
        return frame;
    }
    throw std::runtime_error("the game ended before the chapter card");
}

}  // namespace icons
