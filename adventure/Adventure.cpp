#include "adventure/Adventure.h"

namespace adventure {

// Placeholder until the scenes land: any key returns to the title menu.
AdventureEnd playAdventure(console::TextConsole& console, console::Pacer& /*pacer*/,
                           WorldState& /*world*/) {
    console.waitAnyKey();
    return AdventureEnd::mainMenu;
}

}  // namespace adventure
