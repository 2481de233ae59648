// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/KeyboardModeHandshake.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "posix/FdWriter.h"
#include "posix/PollTimeout.h"
#include "terminal/CrashRestore.h"
#include "terminal/KeyboardMode.h"

namespace terminal {

namespace {

// How long the end waits for the answer to the query, which every terminal sends at once.
constexpr std::chrono::milliseconds replyPatience{100};

}  // namespace

void KeyboardModeHandshake::ask(bool terminalOnBothSides) {
    if (!terminalOnBothSides) return;
    posix::writeAll(output_, keyboardMode::query);
    asked_.store(true);
}

// The first answer decides: the mode's flags before the device attributes mean the terminal
// has the mode.
bool KeyboardModeHandshake::offeredBy(const std::vector<TerminalReply>& replies) {
    // An empty batch must not use up the question, so it is tested before the exchange. The first
    // batch with a reply clears asked_, and later ones return false.
    if (replies.empty() || !asked_.exchange(false)) return false;
    if (replies.front() != TerminalReply::keyboardFlags) return false;
    offered_.store(true);
    return true;
}

void KeyboardModeHandshake::dropUnansweredReply() {
    // Once offeredBy() has taken an answer there is neither a wait nor a flush.
    if (!asked_.exchange(false)) return;
    using Clock = std::chrono::steady_clock;
    // Fixed once, so keys that keep arriving cannot stretch the wait.
    const auto deadline = Clock::now() + replyPatience;
    KeyDecoder decoder;
    std::vector<console::Key> dropped;
    for (bool answered = false; !answered;) {
        pollfd p{input_, POLLIN, 0};
        // A timeout gives 0 and an error -1; both still go on to the flush below.
        if (::poll(&p, 1, posix::pollTimeout(deadline - Clock::now())) <= 0) break;
        std::array<char, 256> buffer{};
        const ssize_t n = ::read(input_, buffer.data(), buffer.size());
        if (n <= 0) break;
        decoder.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)),
                     std::chrono::microseconds{0}, dropped);
        for (const TerminalReply reply : decoder.takeReplies()) {
            // The query asks for these last, so the mode's flags alone do not end the wait.
            if (reply == TerminalReply::deviceAttributes) answered = true;
        }
    }
    ::tcflush(input_, TCIFLUSH);
}

void KeyboardModeHandshake::push() {
    // The terminal stacks modes: a second push would need a second pop.
    if (!offered_.load() || pushed_.load()) return;
    posix::writeAll(output_, keyboardMode::push);
    pushed_.store(true);
    crashRestore::setKeyboardPushed(true);
}

// The caller has to write the returned bytes, as pushed_ is already cleared and another call
// returns nothing. offered_ stays set, so push() can follow again.
std::string KeyboardModeHandshake::pop() {
    if (!pushed_.exchange(false)) return {};
    crashRestore::setKeyboardPushed(false);
    return keyboardMode::pop;
}

}  // namespace terminal
