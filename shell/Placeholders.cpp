#include "shell/ChapterOpening.h"
#include "shell/CreditsRoll.h"
#include "shell/StoryScreen.h"

// Placeholders until the credits roll, story screen and chapter opening land.
namespace shell {

void runCreditsRoll(Services& services, RunState& run) {
    run.creditsSuffix = " uudestaan";
    services.console.clearScreen();
    services.console.waitAnyKey();
}

void runStoryScreen(console::TextConsole& console) { console.waitAnyKey(); }

void runChapterOpening(Services& services, SoundSetting /*soundSetting*/) {
    services.console.setColour(0, 0);
    services.console.clearScreen();
}

}  // namespace shell
