// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/Terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <set>

#include "console/TextConsole.h"
#include "posix/MonotonicClock.h"
#include "posix/Signals.h"
#include "tests/e2e/VtermScreen.h"

namespace terminal {
namespace {

using std::chrono::steady_clock;

// What the terminal shows at row 1, column 1 over `within`, read from the pseudo-terminal's
// other side while the game's thread does nothing with the console: a rest, as in a tune or a
// wipe's pause.
std::set<char32_t> shownWhileResting(int master, e2e::VtermScreen& screen,
                                     std::chrono::milliseconds within) {
    std::set<char32_t> shown;
    const auto end = steady_clock::now() + within;
    std::array<char, 4096> buffer{};
    while (steady_clock::now() < end && shown.size() < 2) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(master, buffer.data(), buffer.size());
        if (n <= 0) break;
        screen.feed({buffer.data(), static_cast<std::size_t>(n)});
        shown.insert(screen.cell(1, 1).ch);
    }
    return shown;
}

// Blinking cells blink whatever the game's thread is doing, not only while it waits for a key;
// the phase's length is the blink schedule's (tested on a virtual clock), so here only that
// both phases come while the game rests.
TEST(Terminal, BlinksWhileTheGameRests) {
    posix::blockTerminalSignals();
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    const posix::MonotonicClock clock;
    e2e::VtermScreen screen(25, 80);
    std::set<char32_t> shown;
    {
        Terminal terminal({.input = slave, .output = slave}, clock);
        console::TextConsole console(terminal, terminal);
        console.setColour(30, 1);  // yellow, blinking
        console.printInline("x");
        shown = shownWhileResting(master, screen, std::chrono::seconds(5));
    }
    ::close(slave);
    ::close(master);
    EXPECT_EQ(shown, (std::set<char32_t>{U'x', U' '}));
}

}  // namespace
}  // namespace terminal
