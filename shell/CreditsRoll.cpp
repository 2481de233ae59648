// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "shell/CreditsRoll.h"

#include <cstddef>
#include <string_view>

#include "console/Colours.h"
#include "shell/CreditsTexts.h"
#include "shell/Texts.h"

namespace shell {

namespace {

using console::colour::lightBlue;
using console::colour::lightGreen;
using console::colour::lightRed;

constexpr int titleRow = 4;
constexpr int titleColumn = 10;
constexpr int roleRow = 10;
constexpr int nameRow = 11;

// Where a pass starts, where the two lines meet, and where the role stops.
constexpr int roleStartColumn = 55;
constexpr int nameStartColumn = 3;
constexpr int meetingColumn = 29;
constexpr int lastRoleColumn = 2;

constexpr std::string_view frameRest = "p60";
constexpr std::string_view phaseRest = "p1";

enum class Phase { withTitle, withoutTitle };
enum class FrameEnd { goOn, keyTaken };

struct Columns {
    int role = roleStartColumn;
    int name = nameStartColumn;
};

FrameEnd runFrame(Services& services, const CreditsState& credits, Columns& columns, Phase phase) {
    console::TextConsole& console = services.console;
    console.locate(roleRow, columns.role);
    console.printLine(texts::roleEraser);
    console.locate(nameRow, columns.name);
    console.printLine(texts::nameEraser);
    --columns.role;
    ++columns.name;
    if (phase == Phase::withTitle) {
        console.locate(titleRow, titleColumn);
        console.setColour(lightBlue);
        console.printLine(services.translation(texts::creditsTitle));
    }
    console.setColour(lightGreen);
    console.locate(roleRow, columns.role);
    console.printLine(services.translation(credits.roleText));
    console.setColour(lightRed);
    console.locate(nameRow, columns.name);
    console.printLine(services.translation(credits.nameText));
    // The rest waits out the previous frame's rest, so this frame stays up for one rest.
    services.player.playNotation(frameRest);
    return console.pollKey().empty() ? FrameEnd::goOn : FrameEnd::keyTaken;
}

void nextRow(CreditsState& credits) {
    credits.creditIndex = credits.creditIndex % static_cast<int>(texts::creditRows.size()) + 1;
    const texts::CreditRow& row =
        texts::creditRows[static_cast<std::size_t>(credits.creditIndex - 1)];
    credits.roleText = row.role;
    credits.nameText = row.name;
}

// One pass of the current row: the lines slide in, pause once just after parting, slide out.
FrameEnd runPass(Services& services, const CreditsState& credits) {
    services.console.clearScreen();
    Columns columns;
    while (columns.role != meetingColumn) {
        if (runFrame(services, credits, columns, Phase::withTitle) == FrameEnd::keyTaken) {
            return FrameEnd::keyTaken;
        }
    }
    // No key test here: a key typed during the pause is seen by the next frame.
    services.player.playNotation(phaseRest);
    while (columns.role != lastRoleColumn) {
        if (runFrame(services, credits, columns, Phase::withoutTitle) == FrameEnd::keyTaken) {
            return FrameEnd::keyTaken;
        }
    }
    return FrameEnd::goOn;
}

}  // namespace

void runCreditsRoll(Services& services, RunState& run) {
    run.creditsSuffix = texts::creditsAgain;
    CreditsState& credits = run.credits;
    // A position the roll cannot have left behind starts it over with the empty pass.
    if (credits.creditIndex < 0 || credits.creditIndex > static_cast<int>(texts::creditRows.size()))
        credits = CreditsState{};
    // The row showing when a key is taken stays in `credits`, so the next roll starts it again.
    while (runPass(services, credits) == FrameEnd::goOn) nextRow(credits);
}

}  // namespace shell
