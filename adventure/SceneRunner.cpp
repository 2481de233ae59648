// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "adventure/SceneRunner.h"
#include <span>
#include <string_view>

#include "adventure/Scenes.h"
#include "console/Colours.h"
#include "frame/SceneFrame.h"

namespace adventure {

namespace {

using console::Key;

// Plays one scene from its table: opens the screen, draws the rows whose conditions hold, waits
// for a key, writes flags and returns the scene to enter next. runScene looks up the entry and
// hands it to runMenu or runResponse, and runMenu goes on to runResponse when the chosen key has a
// response. They share the world through Stage, so every condition sees the writes made before it.
// Going from scene to scene is left to the caller.
void open(Stage& stage, Opening opening) {
    console::TextConsole& console = stage.console;
    switch (opening) {
        case Opening::openScene:
            frame::openScene(console, stage.pacer);
            return;
        case Opening::clearThenOpenScene:
            console.clearScreen();
            frame::openScene(console, stage.pacer);
            return;
        case Opening::inPlace:
            console.setColour(console::colour::lightBlue, console::colour::black);
            console.locate(frame::sceneTextRow, 1);
            return;
        case Opening::belowHeader:
            frame::wipeScreen(console, stage.pacer);
            frame::drawHeaderBar(console);
            console.setColour(console::colour::lightBlue, console::colour::black);
            return;
        case Opening::onHeaderBackground:
            frame::wipeScreen(console, stage.pacer);
            frame::drawHeaderBar(console);
            console.locate(frame::sceneTextRow, 1);
            return;
    }
}

void printLines(Stage& stage, const Lines& lines) {
    const std::span<const std::string_view> finnish(lines.begin(), lines.end());
    for (const std::string_view line : stage.translation.lines(finnish))
        stage.console.printLine(line);
}

void draw(Stage& stage, std::span<const DrawRow> rows) {
    for (const DrawRow& row : rows) {
        if (!row.when(stage.world)) continue;
        // A column counts only together with a row: {8, 20} moves to both, {8, 0} takes the branch
        // below, and {0, 20} leaves the cursor alone.
        if (row.place.row != 0 && row.place.column != 0) {
            stage.console.locate(row.place.row, row.place.column);
        } else if (row.place.row != 0) {
            stage.console.locate(row.place.row);
        }
        stage.console.setColour(row.colour);
        printLines(stage, row.lines);
    }
}

// Writes always has three slots, so a scene that sets one flag leaves two with a null member
// pointer, which must not be dereferenced.
void apply(WorldState& world, const Writes& writes) {
    for (const Write& write : writes)
        if (write.flag != nullptr) world.*write.flag = write.value;
}

// Polls until a key that the menu takes: its digits first, then Esc. Other keys are consumed
// without a sign.
Outcome choose(Stage& stage, std::span<const KeyRow> keys) {
    // Only a taken key or Esc returns. With a queued keyboard that has run dry,
    // console::InputEnded is thrown out of this loop.
    for (;;) {
        const Key key = stage.console.readKey(console::Wait::choiceOrEsc);
        for (const KeyRow& row : keys)
            if (key == Key::character(row.key) && row.when(stage.world)) return row.outcome;
        if (key == console::escKey) return goTo(Scene::mainMenu);
    }
}

const ResponseCase* chooseCase(std::span<const ResponseCase> cases, const WorldState& world) {
    for (const ResponseCase& entry : cases)
        if (entry.when(world)) return &entry;
    // When no condition holds the last case is used, so null means an empty table.
    return cases.empty() ? nullptr : &cases.back();
}

}  // namespace

Scene runMenu(Stage& stage, const MenuScene& menu) {
    open(stage, menu.opening);
    // Tested before onEntry is applied, so a visit that is sent on writes no entry flags.
    if (menu.forward.when(stage.world)) return menu.forward.to;
    apply(stage.world, menu.onEntry);
    draw(stage, menu.draws);
    const Outcome outcome = choose(stage, menu.keys);
    // Written before the response runs, so its cases are chosen with the key's own writes in
    // place.
    apply(stage.world, outcome.writes);
    return outcome.response != nullptr ? runResponse(stage, *outcome.response) : outcome.scene;
}

Scene runResponse(Stage& stage, const Response& response) {
    // The case is chosen, and its extra rows drawn, before its writes are applied; a case can
    // therefore set the very flag that it tests.
    const ResponseCase* shown = chooseCase(response.cases, stage.world);
    // A response without cases would be a table mistake; leaving the game is the safe answer.
    if (shown == nullptr) return Scene::mainMenu;
    open(stage, response.opening);
    // No colour is set here: the text takes the one the opening left.
    printLines(stage, shown->text);
    draw(stage, shown->more);
    // The flags are written while the response is on screen, before the wait.
    apply(stage.world, shown->writes);
    stage.console.waitAnyKey();
    return shown->next;
}

Scene runScene(Stage& stage, Scene scene) {
    const SceneEntry* entry = findScene(scene);
    // The two scenes that leave the adventure have no entry, so a caller must test leavesAdventure
    // first or farewell would turn into mainMenu.
    if (entry == nullptr) return Scene::mainMenu;
    if (entry->menu != nullptr) return runMenu(stage, *entry->menu);
    if (entry->passage != nullptr) return runResponse(stage, *entry->passage);
    return Scene::mainMenu;
}

}  // namespace adventure
