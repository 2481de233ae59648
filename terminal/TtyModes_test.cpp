// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/TtyModes.h"

#include <gtest/gtest.h>

namespace terminal {
namespace {

// The game's mode changes only what it must; the rest is the user's, and comes back exactly.
TEST(TtyModes, GameModeTurnsOffLineEditingAndSignalKeysOnly) {
    termios user{};
    user.c_iflag = ICRNL | IXON | IXANY | IUTF8 | BRKINT;
    user.c_oflag = OPOST | ONLCR;
    user.c_cflag = CS8 | CREAD | HUPCL;
    user.c_lflag = ECHO | ECHOE | ECHOK | ICANON | ISIG | IEXTEN | ECHOCTL;
    user.c_cc[VINTR] = 3;
    user.c_cc[VMIN] = 0;
    user.c_cc[VTIME] = 5;

    const termios game = gameModeOf(user);
    EXPECT_EQ(game.c_iflag, static_cast<tcflag_t>(IXANY | IUTF8 | IGNBRK));
    EXPECT_EQ(game.c_oflag, static_cast<tcflag_t>(ONLCR));  // without OPOST it does nothing
    EXPECT_EQ(game.c_cflag, user.c_cflag);
    EXPECT_EQ(game.c_lflag, static_cast<tcflag_t>(ECHOE | ECHOK | ECHOCTL));
    EXPECT_EQ(game.c_cc[VINTR], 3);
    EXPECT_EQ(game.c_cc[VMIN], 1);
    EXPECT_EQ(game.c_cc[VTIME], 0);

    // Plain lines keep the user's output processing, and everything else is the same.
    const termios lines = gameModeOf(user, OutputMode::processed);
    EXPECT_EQ(lines.c_oflag, user.c_oflag);
    EXPECT_EQ(lines.c_iflag, game.c_iflag);
    EXPECT_EQ(lines.c_lflag, game.c_lflag);
}

}  // namespace
}  // namespace terminal
